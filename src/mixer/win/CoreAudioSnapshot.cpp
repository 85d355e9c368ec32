#include "mixer/win/CoreAudioSnapshot.h"

#include "mixer/ChannelLevels.h"

#include <algorithm>

namespace {

using namespace CoreAudioIds;

MixerLine lineOf(LineKind kind, std::uint32_t id, const CoreAudioLine& l)
{
    MixerLine line;
    line.kind = kind;
    line.id = id;
    line.name = l.name;
    line.iconName = l.icon;
    line.channels = static_cast<std::uint32_t>(l.levels.size());
    line.hasLevel = l.hasVolume;
    line.levels = l.levels;
    line.hasMute = l.hasVolume;
    line.muted = l.mute;
    return line;
}

} // namespace

namespace CoreAudioSnapshot {

MixerSnapshot plain(const CoreAudioState& state)
{
    MixerSnapshot s;
    s.deviceName = state.deviceName;
    // Without an endpoint there is no master; one that appears later is found by the next pass.
    if (!state.hasEndpoint)
        return s;
    s.lines.push_back(lineOf(LineKind::Master, make(Endpoint, Line, state.endpointSerial), state.endpoint));
    for (const auto& [serial, session] : state.sessions)
        s.lines.push_back(lineOf(LineKind::Stream, make(Session, Line, serial), session));
    if (state.hasInput)
        s.lines.push_back(lineOf(LineKind::Input, make(Input, Line, state.inputSerial), state.input));
    s.recording = state.hasInput && state.recording;
    return s;
}

CoreAudioLine* applyLevels(CoreAudioState& state, std::uint32_t lineId,
                           const std::vector<std::uint32_t>& levels)
{
    CoreAudioLine* line = state.lineOf(lineId);
    if (!line || !line->hasVolume || levels.empty() || line->levels.empty())
        return nullptr;
    line->levels = ChannelLevels::fitted(levels, line->levels.size());
    for (std::uint32_t& v : line->levels)
        v = std::min<std::uint32_t>(v, 65535);
    return line;
}

CoreAudioLine* applyMute(CoreAudioState& state, std::uint32_t lineId, bool muted)
{
    CoreAudioLine* line = state.lineOf(lineId);
    if (!line || !line->hasVolume)
        return nullptr;
    line->mute = muted;
    return line;
}

} // namespace CoreAudioSnapshot
