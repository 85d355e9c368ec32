#include "mixer/PulseMixer.h"

#include "mixer/PulseConnection.h"

PulseMixer::PulseMixer(std::chrono::milliseconds firstAnswerWait)
    : d(std::make_unique<PulseConnection>([this] { notifyChanged(); }, firstAnswerWait))
{
}

PulseMixer::~PulseMixer() = default;

bool PulseMixer::hasDevice()
{
    std::lock_guard lock(d->mutex);
    return d->everConnected || d->serverThere;
}

bool PulseMixer::reportsChanges() const
{
    return true;
}

unsigned PulseMixer::connectionCount() const
{
    std::lock_guard lock(d->mutex);
    return d->connections;
}

std::optional<MixerSnapshot> PulseMixer::snapshot()
{
    std::lock_guard lock(d->mutex);
    return d->live.plain();
}

bool PulseMixer::setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values)
{
    return d->write(lineId, &values, false);
}

bool PulseMixer::setMute(std::uint32_t lineId, bool muted)
{
    return d->write(lineId, nullptr, muted);
}

std::vector<OutputDevice> PulseMixer::list() const
{
    std::lock_guard lock(d->mutex);
    return d->live.outputs();
}

bool PulseMixer::choose(const std::string& name)
{
    return d->chooseSink(name);
}

std::vector<PlayingStream> PulseMixer::playing() const
{
    std::lock_guard lock(d->mutex);
    return d->live.playing();
}

bool PulseMixer::moveStream(std::uint32_t lineId, const std::string& output)
{
    return d->moveStream(lineId, output);
}
