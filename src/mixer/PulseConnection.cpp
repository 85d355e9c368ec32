#include "mixer/PulseConnection.h"

#include "mixer/MixerText.h"
#include "mixer/PulseVolume.h"

#include <type_traits>

static_assert(PulseVolume::kNorm == PA_VOLUME_NORM);

namespace {

constexpr pa_usec_t kRetryDelay = 500 * PA_USEC_PER_MSEC;
constexpr std::size_t kNameBytes = MixerText::kLineNameBytes;

PulseLine lineFrom(const pa_sink_info& info)
{
    PulseLine line;
    const char* description = info.description && *info.description ? info.description : info.name;
    line.name = cutUtf8(description ? description : "", kNameBytes);
    line.key = info.name ? info.name : "";
    line.volume.assign(info.volume.values, info.volume.values + info.volume.channels);
    line.mute = info.mute != 0;
    return line;
}

PulseLine lineFrom(const pa_source_info& info)
{
    PulseLine line;
    const char* description = info.description && *info.description ? info.description : info.name;
    line.name = cutUtf8(description ? description : "", kNameBytes);
    line.key = info.name ? info.name : "";
    line.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
    line.volume.assign(info.volume.values, info.volume.values + info.volume.channels);
    line.mute = info.mute != 0;
    return line;
}

PulseLine lineFrom(const pa_sink_input_info& info)
{
    PulseLine line;
    line.name = cutUtf8(streamName(pa_proplist_gets(info.proplist, PA_PROP_APPLICATION_NAME),
                                   pa_proplist_gets(info.proplist, PA_PROP_MEDIA_NAME)),
                        kNameBytes);
    line.sink = info.sink;
    line.iconName = streamIconName(pa_proplist_gets(info.proplist, PA_PROP_APPLICATION_ICON_NAME),
                                   pa_proplist_gets(info.proplist, PA_PROP_APPLICATION_PROCESS_BINARY));
    line.volume.assign(info.volume.values, info.volume.values + info.volume.channels);
    line.hasVolume = info.has_volume && info.volume_writable;
    line.mute = info.mute != 0;
    return line;
}

// Takes the server's word on a line, except for volume and mute while our own writes are unanswered.
bool merge(std::map<std::uint32_t, PulseLine>& lines, std::uint32_t index, PulseLine fresh)
{
    const auto [it, inserted] = lines.try_emplace(index, fresh);
    if (inserted)
        return true;
    PulseLine& old = it->second;
    fresh.pendingWrites = old.pendingWrites;
    fresh.resync = old.resync;
    if (old.pendingWrites > 0) {
        if (fresh.volume.size() == old.volume.size())
            fresh.volume = old.volume;
        fresh.mute = old.mute;
        fresh.resync = true;
    }
    const bool changed = !old.sameAs(fresh);
    old = std::move(fresh);
    return changed;
}

} // namespace

void PulseConnection::connect()
{
    m_ctx = pa_context_new(api(), "Sonabar");
    if (!m_ctx) {
        attemptFailed();
        return;
    }
    pa_context_set_state_callback(m_ctx, &PulseConnection::stateCallback, this);
    pa_context_set_subscribe_callback(m_ctx, &PulseConnection::eventCallback, this);
    // A failed connect reports FAILED through the state callback, which schedules the next try.
    if (pa_context_connect(m_ctx, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        attemptFailed();
}

void PulseConnection::attemptFailed()
{
    {
        std::lock_guard lock(mutex);
        m_firstAttemptEnded = true;
    }
    m_answered.notify_all();
    scheduleRetry();
}

void PulseConnection::dropContext()
{
    if (!m_ctx)
        return;
    pa_context_set_state_callback(m_ctx, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_ctx, nullptr, nullptr);
    pa_context_disconnect(m_ctx);
    pa_context_unref(m_ctx);
    m_ctx = nullptr;
}

void PulseConnection::scheduleRetry()
{
    timeval when;
    pa_timeval_add(pa_gettimeofday(&when), kRetryDelay);
    if (m_retry)
        api()->time_restart(m_retry, &when);
    else
        m_retry = api()->time_new(api(), &when, &PulseConnection::retryCallback, this);
}

void PulseConnection::retryCallback(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    d->dropContext();
    d->connect();
}

void PulseConnection::stateCallback(pa_context* c, void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    if (c != d->m_ctx)
        return;
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        d->onReady();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        d->onLost();
        break;
    default:
        break;
    }
}

void PulseConnection::onReady()
{
    {
        std::lock_guard lock(mutex);
        m_staging = PulseSnapshot{};
        m_complete = false;
        m_acks.clear();
    }
    // Subscribing first: whatever changes while the lists are read arrives as an event after them.
    const auto mask = static_cast<pa_subscription_mask_t>(
        PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SOURCE |
        PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT | PA_SUBSCRIPTION_MASK_SERVER);
    m_listingLeft = 5;
    pa_operation* ops[] = {
        pa_context_subscribe(m_ctx, mask, nullptr, nullptr),
        pa_context_get_server_info(m_ctx, &PulseConnection::serverCallback<true>, this),
        pa_context_get_sink_info_list(m_ctx, &PulseConnection::lineCallback<true, pa_sink_info>, this),
        pa_context_get_sink_input_info_list(m_ctx, &PulseConnection::lineCallback<true, pa_sink_input_info>,
                                            this),
        pa_context_get_source_info_list(m_ctx, &PulseConnection::lineCallback<true, pa_source_info>, this),
        pa_context_get_source_output_info_list(m_ctx, &PulseConnection::recorderCallback<true>, this)};
    for (pa_operation* op : ops)
        if (op)
            pa_operation_unref(op);
}

void PulseConnection::onLost()
{
    {
        // Reads keep answering from the last state; writes stop until the next connect is complete.
        std::lock_guard lock(mutex);
        m_complete = false;
        m_firstAttemptEnded = true;
        m_acks.clear();
        for (auto* lines : {&live.sinks, &live.streams, &live.inputs})
            for (auto& [index, line] : *lines) {
                line.pendingWrites = 0;
                line.resync = false;
            }
    }
    m_answered.notify_all();
    scheduleRetry();
}

void PulseConnection::listingStep()
{
    if (--m_listingLeft > 0)
        return;
    {
        // Posted before the constructor can see the state complete, so the first post is never late.
        std::lock_guard lock(mutex);
        live = std::move(m_staging);
        m_staging = PulseSnapshot{};
        live.rebuildView();
        m_complete = true;
        everConnected = true;
        ++connections;
        postChanged();
    }
    m_answered.notify_all();
}

void PulseConnection::postChanged()
{
    m_changed();
}

template <typename F> void PulseConnection::update(F&& change)
{
    bool posted = false;
    {
        std::lock_guard lock(mutex);
        PulseSnapshot& s = target();
        if (change(s) && m_complete) {
            s.rebuildView();
            posted = true;
        }
    }
    if (posted)
        postChanged();
}

void PulseConnection::eventCallback(pa_context* c, pa_subscription_event_type_t type, std::uint32_t index,
                                    void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    if (c != d->m_ctx)
        return;
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const bool removed = (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE;
    pa_operation* op = nullptr;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        op = pa_context_get_server_info(c, &PulseConnection::serverCallback<false>, d);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT) {
        if (removed)
            d->update([&](PulseSnapshot& s) { return s.recorders.erase(index) > 0; });
        else
            op = pa_context_get_source_output_info(c, index, &PulseConnection::recorderCallback<false>, d);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT ||
               facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
        const PulseIds::Kind kind = facility == PA_SUBSCRIPTION_EVENT_SINK     ? PulseIds::Sink
                                    : facility == PA_SUBSCRIPTION_EVENT_SOURCE ? PulseIds::Source
                                                                               : PulseIds::Stream;
        if (removed)
            d->update([&](PulseSnapshot& s) {
                auto& lines = kind == PulseIds::Sink     ? s.sinks
                              : kind == PulseIds::Source ? s.inputs
                                                         : s.streams;
                return lines.erase(index) > 0;
            });
        else
            d->requery(PulseIds::make(kind, index));
    }
    if (op)
        pa_operation_unref(op);
}

void PulseConnection::requery(std::uint32_t lineId)
{
    const std::uint32_t index = PulseIds::indexOf(lineId);
    pa_operation* op = nullptr;
    switch (PulseIds::kindOf(lineId)) {
    case PulseIds::Sink:
        op = pa_context_get_sink_info_by_index(m_ctx, index,
                                               &PulseConnection::lineCallback<false, pa_sink_info>, this);
        break;
    case PulseIds::Source:
        op = pa_context_get_source_info_by_index(m_ctx, index,
                                                 &PulseConnection::lineCallback<false, pa_source_info>, this);
        break;
    default:
        op = pa_context_get_sink_input_info(m_ctx, index,
                                            &PulseConnection::lineCallback<false, pa_sink_input_info>, this);
        break;
    }
    if (op)
        pa_operation_unref(op);
}

template <bool Listing>
void PulseConnection::serverCallback(pa_context* c, const pa_server_info* info, void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    if (c != d->m_ctx)
        return;
    if (info)
        d->update([info](PulseSnapshot& s) {
            const std::string sink = info->default_sink_name ? info->default_sink_name : "";
            const std::string source = info->default_source_name ? info->default_source_name : "";
            const std::string server =
                info->server_name && *info->server_name ? info->server_name : "PulseAudio";
            const bool changed = s.defaultSink != sink || s.defaultSource != source || s.serverName != server;
            s.defaultSink = sink;
            s.defaultSource = source;
            s.serverName = server;
            s.serverMovesStreams = serverMovesStreams(info->server_name, info->server_version);
            return changed;
        });
    if (Listing)
        d->listingStep();
}

// One sink or stream, of the first listing or of a look after an event; a listing ends with eol.
template <bool Listing, typename Info>
void PulseConnection::lineCallback(pa_context* c, const Info* info, int eol, void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    if (c != d->m_ctx)
        return;
    if (eol == 0 && info)
        d->update([info](PulseSnapshot& s) {
            auto& lines = std::is_same_v<Info, pa_sink_info>     ? s.sinks
                          : std::is_same_v<Info, pa_source_info> ? s.inputs
                                                                 : s.streams;
            return merge(lines, info->index, lineFrom(*info));
        });
    else if (Listing)
        d->listingStep();
}

// One recording stream: only the source it records from matters (see PulseSnapshot::recording).
template <bool Listing>
void PulseConnection::recorderCallback(pa_context* c, const pa_source_output_info* info, int eol, void* self)
{
    auto* d = static_cast<PulseConnection*>(self);
    if (c != d->m_ctx)
        return;
    if (eol == 0 && info)
        d->update([info](PulseSnapshot& s) {
            const auto [it, inserted] = s.recorders.try_emplace(info->index, info->source);
            const bool changed = inserted || it->second != info->source;
            it->second = info->source;
            return changed;
        });
    else if (Listing)
        d->listingStep();
}
