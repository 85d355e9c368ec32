#include "mixer/win/CoreAudioState.h"

#include <utility>

using namespace CoreAudioIds;

const CoreAudioLine* CoreAudioState::lineOf(std::uint32_t id) const
{
    const std::uint32_t serial = serialOf(id);
    if (kindOf(id) == Endpoint)
        return hasEndpoint && serial == endpointSerial ? &endpoint : nullptr;
    if (kindOf(id) == Input)
        return hasInput && serial == inputSerial ? &input : nullptr;
    if (kindOf(id) == Session) {
        const auto it = sessions.find(serial);
        return it == sessions.end() ? nullptr : &it->second;
    }
    return nullptr;
}

CoreAudioLine* CoreAudioState::lineOf(std::uint32_t id)
{
    return const_cast<CoreAudioLine*>(std::as_const(*this).lineOf(id));
}

bool mergeLine(CoreAudioLine& line, CoreAudioLine fresh)
{
    fresh.pendingWrites = line.pendingWrites;
    if (line.pendingWrites > 0) {
        if (fresh.levels.size() == line.levels.size())
            fresh.levels = line.levels;
        fresh.mute = line.mute;
    }
    const bool changed = !line.sameAs(fresh);
    line = std::move(fresh);
    return changed;
}
