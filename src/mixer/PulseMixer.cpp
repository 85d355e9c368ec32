#include "mixer/PulseMixer.h"

#include "mixer/PulseSnapshot.h"
#include "mixer/PulseVolume.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

static_assert(PulseVolume::kNorm == PA_VOLUME_NORM);

namespace {

constexpr HMIXER kHandle = 0x50;
constexpr pa_usec_t kRetryDelay = 500 * PA_USEC_PER_MSEC;
constexpr std::size_t kNameBytes = MIXER_LONG_NAME_CHARS - 1;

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

// Everything below runs on libpulse's own thread (with its lock held) unless it says otherwise.
class PulseMixer::Impl
{
public:
    Impl(PulseMixer* owner, std::chrono::milliseconds firstAnswerWait)
        : m_owner(owner), m_loop(pa_threaded_mainloop_new())
    {
        pa_threaded_mainloop_start(m_loop);
        pa_threaded_mainloop_lock(m_loop);
        connect();
        pa_threaded_mainloop_unlock(m_loop);
        std::unique_lock lock(mutex);
        m_answered.wait_for(lock, firstAnswerWait, [this] { return m_complete || m_firstAttemptEnded; });
        serverThere = everConnected || !m_firstAttemptEnded;
    }

    ~Impl()
    {
        pa_threaded_mainloop_lock(m_loop);
        if (m_retry)
            api()->time_free(m_retry);
        m_retry = nullptr;
        dropContext();
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    // GUI thread. Sends at once and shows the value in the snapshot; dropped while not connected.
    MMRESULT write(const MIXERCONTROLDETAILS& details);
    // GUI thread. The new default and the moves are sent at once; the server's events bring them back.
    bool chooseSink(const std::string& name);

    // Guards live and the connection flags; taken after libpulse's lock, never before it.
    std::mutex mutex;
    PulseSnapshot live;
    bool everConnected = false;
    bool serverThere = false; // at the end of the first wait: answered, or accepted and still silent
    unsigned connections = 0; // complete connections so far, reconnects included

private:
    pa_mainloop_api* api() { return pa_threaded_mainloop_get_api(m_loop); }
    PulseSnapshot& target() { return m_complete ? live : m_staging; }

    void connect();
    void attemptFailed();
    void dropContext();
    void scheduleRetry();
    void onReady();
    void onLost();
    void listingStep();
    void requery(std::uint32_t lineId);
    void postChanged();
    template <typename F> void update(F&& change);

    static void stateCallback(pa_context* c, void* self);
    static void eventCallback(pa_context* c, pa_subscription_event_type_t type, std::uint32_t index,
                              void* self);
    template <bool Listing> static void serverCallback(pa_context* c, const pa_server_info* info, void* self);
    template <bool Listing>
    static void sinkCallback(pa_context* c, const pa_sink_info* info, int eol, void* self);
    template <bool Listing>
    static void streamCallback(pa_context* c, const pa_sink_input_info* info, int eol, void* self);
    static void ackCallback(pa_context* c, int success, void* self);
    static void retryCallback(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);

    PulseMixer* m_owner;
    pa_threaded_mainloop* m_loop;
    pa_context* m_ctx = nullptr;
    pa_time_event* m_retry = nullptr;
    int m_listingLeft = 0;

    // Under mutex: the state being gathered after a connect, and the write acknowledgements awaited,
    // in the order the server answers them (the control id each write went to).
    PulseSnapshot m_staging;
    bool m_complete = false;
    bool m_firstAttemptEnded = false;
    std::deque<std::uint32_t> m_acks;
    std::condition_variable m_answered;
};

void PulseMixer::Impl::connect()
{
    m_ctx = pa_context_new(api(), "Sonabar");
    if (!m_ctx) {
        attemptFailed();
        return;
    }
    pa_context_set_state_callback(m_ctx, &Impl::stateCallback, this);
    pa_context_set_subscribe_callback(m_ctx, &Impl::eventCallback, this);
    // A failed connect reports FAILED through the state callback, which schedules the next try.
    if (pa_context_connect(m_ctx, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        attemptFailed();
}

void PulseMixer::Impl::attemptFailed()
{
    {
        std::lock_guard lock(mutex);
        m_firstAttemptEnded = true;
    }
    m_answered.notify_all();
    scheduleRetry();
}

void PulseMixer::Impl::dropContext()
{
    if (!m_ctx)
        return;
    pa_context_set_state_callback(m_ctx, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_ctx, nullptr, nullptr);
    pa_context_disconnect(m_ctx);
    pa_context_unref(m_ctx);
    m_ctx = nullptr;
}

void PulseMixer::Impl::scheduleRetry()
{
    timeval when;
    pa_timeval_add(pa_gettimeofday(&when), kRetryDelay);
    if (m_retry)
        api()->time_restart(m_retry, &when);
    else
        m_retry = api()->time_new(api(), &when, &Impl::retryCallback, this);
}

void PulseMixer::Impl::retryCallback(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* d = static_cast<Impl*>(self);
    d->dropContext();
    d->connect();
}

void PulseMixer::Impl::stateCallback(pa_context* c, void* self)
{
    auto* d = static_cast<Impl*>(self);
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

void PulseMixer::Impl::onReady()
{
    {
        std::lock_guard lock(mutex);
        m_staging = PulseSnapshot{};
        m_complete = false;
        m_acks.clear();
    }
    // Subscribing first: whatever changes while the lists are read arrives as an event after them.
    const auto mask = static_cast<pa_subscription_mask_t>(
        PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER);
    m_listingLeft = 3;
    pa_operation* ops[] = {pa_context_subscribe(m_ctx, mask, nullptr, nullptr),
                           pa_context_get_server_info(m_ctx, &Impl::serverCallback<true>, this),
                           pa_context_get_sink_info_list(m_ctx, &Impl::sinkCallback<true>, this),
                           pa_context_get_sink_input_info_list(m_ctx, &Impl::streamCallback<true>, this)};
    for (pa_operation* op : ops)
        if (op)
            pa_operation_unref(op);
}

void PulseMixer::Impl::onLost()
{
    {
        // Reads keep answering from the last state; writes stop until the next connect is complete.
        std::lock_guard lock(mutex);
        m_complete = false;
        m_firstAttemptEnded = true;
        m_acks.clear();
        for (auto* lines : {&live.sinks, &live.streams})
            for (auto& [index, line] : *lines) {
                line.pendingWrites = 0;
                line.resync = false;
            }
    }
    m_answered.notify_all();
    scheduleRetry();
}

void PulseMixer::Impl::listingStep()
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

void PulseMixer::Impl::postChanged()
{
    m_owner->notifyChanged();
}

template <typename F> void PulseMixer::Impl::update(F&& change)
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

void PulseMixer::Impl::eventCallback(pa_context* c, pa_subscription_event_type_t type, std::uint32_t index,
                                     void* self)
{
    auto* d = static_cast<Impl*>(self);
    if (c != d->m_ctx)
        return;
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const bool removed = (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE;
    pa_operation* op = nullptr;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        op = pa_context_get_server_info(c, &Impl::serverCallback<false>, d);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
        const bool sink = facility == PA_SUBSCRIPTION_EVENT_SINK;
        if (removed)
            d->update([&](PulseSnapshot& s) { return (sink ? s.sinks : s.streams).erase(index) > 0; });
        else
            d->requery(PulseIds::make(sink ? PulseIds::Sink : PulseIds::Stream, PulseIds::Line, index));
    }
    if (op)
        pa_operation_unref(op);
}

void PulseMixer::Impl::requery(std::uint32_t lineId)
{
    const std::uint32_t index = PulseIds::indexOf(lineId);
    pa_operation* op = PulseIds::kindOf(lineId) == PulseIds::Sink
                           ? pa_context_get_sink_info_by_index(m_ctx, index, &Impl::sinkCallback<false>, this)
                           : pa_context_get_sink_input_info(m_ctx, index, &Impl::streamCallback<false>, this);
    if (op)
        pa_operation_unref(op);
}

template <bool Listing>
void PulseMixer::Impl::serverCallback(pa_context* c, const pa_server_info* info, void* self)
{
    auto* d = static_cast<Impl*>(self);
    if (c != d->m_ctx)
        return;
    if (info)
        d->update([info](PulseSnapshot& s) {
            const std::string sink = info->default_sink_name ? info->default_sink_name : "";
            const std::string server =
                info->server_name && *info->server_name ? info->server_name : "PulseAudio";
            const bool changed = s.defaultSink != sink || s.serverName != server;
            s.defaultSink = sink;
            s.serverName = server;
            s.serverMovesStreams = serverMovesStreams(info->server_name, info->server_version);
            return changed;
        });
    if (Listing)
        d->listingStep();
}

template <bool Listing>
void PulseMixer::Impl::sinkCallback(pa_context* c, const pa_sink_info* info, int eol, void* self)
{
    auto* d = static_cast<Impl*>(self);
    if (c != d->m_ctx)
        return;
    if (eol == 0 && info)
        d->update([info](PulseSnapshot& s) { return merge(s.sinks, info->index, lineFrom(*info)); });
    else if (Listing)
        d->listingStep();
}

template <bool Listing>
void PulseMixer::Impl::streamCallback(pa_context* c, const pa_sink_input_info* info, int eol, void* self)
{
    auto* d = static_cast<Impl*>(self);
    if (c != d->m_ctx)
        return;
    if (eol == 0 && info)
        d->update([info](PulseSnapshot& s) { return merge(s.streams, info->index, lineFrom(*info)); });
    else if (Listing)
        d->listingStep();
}

void PulseMixer::Impl::ackCallback(pa_context* c, int success, void* self)
{
    auto* d = static_cast<Impl*>(self);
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
                again = PulseIds::make(static_cast<PulseIds::Kind>(PulseIds::kindOf(id)), PulseIds::Line,
                                       PulseIds::indexOf(id));
            line->resync = false;
        }
    }
    if (again)
        d->requery(again);
}

MMRESULT PulseMixer::Impl::write(const MIXERCONTROLDETAILS& details)
{
    pa_threaded_mainloop_lock(m_loop);
    MMRESULT result = MMSYSERR_ERROR;
    pa_cvolume volume{};
    bool mute = false;
    bool send = false;
    if (m_ctx && pa_context_get_state(m_ctx) == PA_CONTEXT_READY) {
        std::lock_guard lock(mutex);
        if (m_complete) {
            result = MIXERR_INVALCONTROL;
            if (const PulseLine* line = live.applyWrite(details)) {
                volume.channels =
                    static_cast<std::uint8_t>(std::min<std::size_t>(line->volume.size(), PA_CHANNELS_MAX));
                std::copy_n(line->volume.begin(), volume.channels, volume.values);
                mute = line->mute;
                send = true;
            }
        }
    }
    if (send) {
        // Outside our mutex: a failing send may report the lost connection through the state callback.
        const std::uint32_t id = details.dwControlID;
        const std::uint32_t index = PulseIds::indexOf(id);
        const bool sink = PulseIds::kindOf(id) == PulseIds::Sink;
        pa_operation* op = nullptr;
        if (PulseIds::partOf(id) == PulseIds::Mute)
            op = sink ? pa_context_set_sink_mute_by_index(m_ctx, index, mute, &Impl::ackCallback, this)
                      : pa_context_set_sink_input_mute(m_ctx, index, mute, &Impl::ackCallback, this);
        else
            op = sink ? pa_context_set_sink_volume_by_index(m_ctx, index, &volume, &Impl::ackCallback, this)
                      : pa_context_set_sink_input_volume(m_ctx, index, &volume, &Impl::ackCallback, this);
        if (op) {
            pa_operation_unref(op);
            std::lock_guard lock(mutex);
            m_acks.push_back(id);
            if (PulseLine* line = live.lineOf(id))
                ++line->pendingWrites;
            result = MMSYSERR_NOERROR;
        } else {
            result = MMSYSERR_ERROR;
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
    return result;
}

bool PulseMixer::Impl::chooseSink(const std::string& name)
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

PulseMixer::PulseMixer(std::chrono::milliseconds firstAnswerWait)
    : d(std::make_unique<Impl>(this, firstAnswerWait))
{
}

PulseMixer::~PulseMixer() = default;

std::uint32_t PulseMixer::mixerGetNumDevs()
{
    std::lock_guard lock(d->mutex);
    return d->everConnected || d->serverThere ? 1 : 0;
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

MMRESULT PulseMixer::mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t, std::uintptr_t,
                               std::uint32_t)
{
    if (uMxId != 0 || mixerGetNumDevs() == 0 || !phmx)
        return MMSYSERR_BADDEVICEID;
    *phmx = kHandle;
    return MMSYSERR_NOERROR;
}

MMRESULT PulseMixer::mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t)
{
    if (uMxId != 0 || !pmxcaps || mixerGetNumDevs() == 0)
        return MMSYSERR_BADDEVICEID;
    std::lock_guard lock(d->mutex);
    return d->live.getDevCaps(pmxcaps);
}

MMRESULT PulseMixer::mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo)
{
    if (hmx != kHandle || !pmxl)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->mutex);
    return d->live.getLineInfo(pmxl, fdwInfo);
}

MMRESULT PulseMixer::mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls)
{
    if (hmx != kHandle || !pmxlc)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->mutex);
    return d->live.getLineControls(pmxlc, fdwControls);
}

MMRESULT PulseMixer::mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    if (hmx != kHandle || !pmxcd)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->mutex);
    return d->live.getControlDetails(pmxcd);
}

MMRESULT PulseMixer::mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    if (hmx != kHandle || !pmxcd)
        return MMSYSERR_INVALHANDLE;
    return d->write(*pmxcd);
}

MMRESULT PulseMixer::mixerClose(HMIXER hmx)
{
    return hmx == kHandle ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

std::vector<OutputDevice> PulseMixer::list() const
{
    std::lock_guard lock(d->mutex);
    std::vector<OutputDevice> devices;
    devices.reserve(d->live.sinks.size());
    for (const auto& [index, sink] : d->live.sinks)
        devices.push_back({index, sink.key, sink.name, !sink.key.empty() && sink.key == d->live.defaultSink});
    return devices;
}

bool PulseMixer::choose(const std::string& name)
{
    return d->chooseSink(name);
}

std::string PulseMixer::lineIconName(std::uint32_t lineId) const
{
    if (PulseIds::kindOf(lineId) != PulseIds::Stream || PulseIds::partOf(lineId) != PulseIds::Line)
        return {};
    std::lock_guard lock(d->mutex);
    const PulseLine* line = d->live.lineOf(lineId);
    return line ? line->iconName : std::string();
}
