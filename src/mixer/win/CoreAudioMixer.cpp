#include "mixer/win/CoreAudioMixer.h"

#include "mixer/win/CoreAudioSnapshot.h"
#include "mixer/win/CoreAudioThread.h"

using namespace CoreAudioIds;

class CoreAudioMixer::Impl
{
public:
    Impl(CoreAudioMixer* owner, CoreAudioSystem system)
        : thread(std::move(system), shared, [owner] { owner->notifyChanged(); })
    {
    }

    // levels: the new levels, or nullptr for a mute write.
    bool write(std::uint32_t lineId, const std::vector<std::uint32_t>* levels, bool muted);

    CoreAudioShared shared;
    CoreAudioThread thread;
};

bool CoreAudioMixer::Impl::write(std::uint32_t lineId, const std::vector<std::uint32_t>* levels, bool muted)
{
    std::vector<std::uint32_t> values;
    {
        // Shown at once; the state keeps it until the back end's thread has written it.
        std::lock_guard lock(shared.mutex);
        CoreAudioLine* line = levels ? CoreAudioSnapshot::applyLevels(shared.state, lineId, *levels)
                                     : CoreAudioSnapshot::applyMute(shared.state, lineId, muted);
        if (!line)
            return false;
        ++line->pendingWrites;
        values = levels ? line->levels : std::vector<std::uint32_t>{muted ? 1u : 0u};
    }
    const auto kind = static_cast<Kind>(kindOf(lineId));
    thread.write(make(kind, levels ? Volume : Mute, serialOf(lineId)), std::move(values));
    return true;
}

CoreAudioMixer::CoreAudioMixer(CoreAudioSystem system) : d(std::make_unique<Impl>(this, std::move(system))) {}

CoreAudioMixer::~CoreAudioMixer() = default;

void CoreAudioMixer::settle()
{
    d->thread.settle();
}

unsigned CoreAudioMixer::wakeUps() const
{
    std::lock_guard lock(d->shared.mutex);
    return d->shared.state.wakeUps;
}

bool CoreAudioMixer::hasDevice()
{
    return d->thread.audioService();
}

bool CoreAudioMixer::reportsChanges() const
{
    std::lock_guard lock(d->shared.mutex);
    return d->shared.state.followsNotices;
}

std::optional<MixerSnapshot> CoreAudioMixer::snapshot()
{
    if (!hasDevice())
        return std::nullopt;
    std::unique_lock lock(d->shared.mutex);
    MixerSnapshot shown = CoreAudioSnapshot::plain(d->shared.state);
    const bool polled = !d->shared.state.followsNotices;
    lock.unlock();
    // What this poll finds shows at the next one.
    if (polled)
        d->thread.poll();
    return shown;
}

bool CoreAudioMixer::setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values)
{
    return d->write(lineId, &values, false);
}

bool CoreAudioMixer::setMute(std::uint32_t lineId, bool muted)
{
    return d->write(lineId, nullptr, muted);
}
