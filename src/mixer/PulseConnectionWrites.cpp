#include "mixer/PulseConnection.h"

#include <algorithm>

void PulseConnection::ackCallback(pa_context* c, int success, void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    if (c != d->m_ctx)
        return;
    std::uint32_t again = 0;
    {
        std::lock_guard lock(d->mutex);
        if (d->m_acks.empty())
            return;
        const std::uint32_t id = d->m_acks.front();
        d->m_acks.pop_front();
        PulseLine* line = d->m_complete ? d->live.lineOf(id) : nullptr;
        if (!line)
            return;
        line->resync = line->resync || !success;
        if (--line->pendingWrites <= 0) {
            line->pendingWrites = 0;
            if (line->resync)
                again = id;
            line->resync = false;
        }
    }
    if (again)
        d->requery(again);
}

pa_operation* PulseConnection::sendWrite(std::uint32_t lineId, const pa_cvolume* volume, bool muted)
{
    const std::uint32_t index = PulseIds::indexOf(lineId);
    auto* ack = &PulseConnection::ackCallback;
    switch (PulseIds::kindOf(lineId)) {
    case PulseIds::Sink:
        return volume ? pa_context_set_sink_volume_by_index(m_ctx, index, volume, ack, this)
                      : pa_context_set_sink_mute_by_index(m_ctx, index, muted, ack, this);
    case PulseIds::Source:
        return volume ? pa_context_set_source_volume_by_index(m_ctx, index, volume, ack, this)
                      : pa_context_set_source_mute_by_index(m_ctx, index, muted, ack, this);
    default:
        return volume ? pa_context_set_sink_input_volume(m_ctx, index, volume, ack, this)
                      : pa_context_set_sink_input_mute(m_ctx, index, muted, ack, this);
    }
}

bool PulseConnection::write(std::uint32_t lineId, const std::vector<std::uint32_t>* levels, bool muted)
{
    pa_threaded_mainloop_lock(m_loop);
    pa_cvolume volume{};
    bool send = false;
    if (m_ctx && pa_context_get_state(m_ctx) == PA_CONTEXT_READY) {
        std::lock_guard lock(mutex);
        const PulseLine* line = !m_complete ? nullptr
                                : levels    ? live.applyLevels(lineId, *levels)
                                            : live.applyMute(lineId, muted);
        if (line) {
            volume.channels =
                static_cast<std::uint8_t>(std::min<std::size_t>(line->volume.size(), PA_CHANNELS_MAX));
            std::copy_n(line->volume.begin(), volume.channels, volume.values);
            send = true;
        }
    }
    bool sent = false;
    if (send) {
        // Outside our mutex: a failing send may report the lost connection through the state callback.
        pa_operation* op = sendWrite(lineId, levels ? &volume : nullptr, muted);
        if (op) {
            pa_operation_unref(op);
            std::lock_guard lock(mutex);
            m_acks.push_back(lineId);
            if (PulseLine* line = live.lineOf(lineId))
                ++line->pendingWrites;
            sent = true;
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
    return sent;
}

bool PulseConnection::chooseSink(const std::string& name)
{
    pa_threaded_mainloop_lock(m_loop);
    bool known = false;
    std::vector<std::uint32_t> elsewhere;
    if (m_ctx && pa_context_get_state(m_ctx) == PA_CONTEXT_READY) {
        std::lock_guard lock(mutex);
        for (const auto& [index, sink] : live.sinks) {
            if (sink.key != name)
                continue;
            known = true;
            if (live.serverMovesStreams)
                continue;
            for (const auto& [stream, line] : live.streams)
                if (line.sink != index)
                    elsewhere.push_back(stream);
        }
    }
    bool sent = false;
    if (known) {
        if (pa_operation* op = pa_context_set_default_sink(m_ctx, name.c_str(), nullptr, nullptr)) {
            pa_operation_unref(op);
            sent = true;
        }
        // Streams that play elsewhere follow, as in the desktop's sound settings; older servers leave
        // that to the program that changed the default.
        for (std::uint32_t stream : elsewhere)
            if (pa_operation* op =
                    pa_context_move_sink_input_by_name(m_ctx, stream, name.c_str(), nullptr, nullptr))
                pa_operation_unref(op);
    }
    pa_threaded_mainloop_unlock(m_loop);
    return sent;
}

bool PulseConnection::moveStream(std::uint32_t lineId, const std::string& sink)
{
    pa_threaded_mainloop_lock(m_loop);
    bool known = false;
    if (m_ctx && pa_context_get_state(m_ctx) == PA_CONTEXT_READY &&
        PulseIds::kindOf(lineId) == PulseIds::Stream) {
        std::lock_guard lock(mutex);
        const bool sinkKnown = std::any_of(live.sinks.begin(), live.sinks.end(),
                                           [&](const auto& entry) { return entry.second.key == sink; });
        known = sinkKnown && live.streams.count(PulseIds::indexOf(lineId)) > 0;
    }
    bool sent = false;
    if (known)
        if (pa_operation* op = pa_context_move_sink_input_by_name(m_ctx, PulseIds::indexOf(lineId),
                                                                  sink.c_str(), nullptr, nullptr)) {
            pa_operation_unref(op);
            sent = true;
        }
    pa_threaded_mainloop_unlock(m_loop);
    return sent;
}
