#pragma once
// The PulseAudio back end's connection: libpulse's threaded loop, the reconnects, the server's events
// gathered into a snapshot, and the writes with their acknowledgements.

#include "mixer/PulseSnapshot.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The connection to the sound server and what it last said. Everything runs on libpulse's own thread (with
// its lock held) unless it says otherwise.
class PulseConnection
{
public:
    // Connects at once and waits up to firstAnswerWait for the server's state. changed: called on
    // libpulse's thread whenever live shows something new.
    PulseConnection(std::function<void()> changed, std::chrono::milliseconds firstAnswerWait)
        : m_changed(std::move(changed)), m_loop(pa_threaded_mainloop_new())
    {
        pa_threaded_mainloop_start(m_loop);
        pa_threaded_mainloop_lock(m_loop);
        connect();
        pa_threaded_mainloop_unlock(m_loop);
        std::unique_lock lock(mutex);
        m_answered.wait_for(lock, firstAnswerWait, [this] { return m_complete || m_firstAttemptEnded; });
        serverThere = everConnected || !m_firstAttemptEnded;
    }

    ~PulseConnection()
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
    // levels: the new levels, or nullptr for a mute write.
    bool write(std::uint32_t lineId, const std::vector<std::uint32_t>* levels, bool muted);
    // GUI thread. The new default and the moves are sent at once; the server's events bring them back.
    bool chooseSink(const std::string& name);
    // GUI thread. One stream to the named sink; the server's events bring the move back.
    bool moveStream(std::uint32_t lineId, const std::string& sink);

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
    // Sends one write to the line the id names: its volume, or its mute when volume is nullptr.
    pa_operation* sendWrite(std::uint32_t lineId, const pa_cvolume* volume, bool muted);
    void postChanged();
    template <typename F> void update(F&& change);

    static void stateCallback(pa_context* c, void* self);
    static void eventCallback(pa_context* c, pa_subscription_event_type_t type, std::uint32_t index,
                              void* self);
    template <bool Listing> static void serverCallback(pa_context* c, const pa_server_info* info, void* self);
    template <bool Listing, typename Info>
    static void lineCallback(pa_context* c, const Info* info, int eol, void* self);
    template <bool Listing>
    static void recorderCallback(pa_context* c, const pa_source_output_info* info, int eol, void* self);
    static void ackCallback(pa_context* c, int success, void* self);
    static void retryCallback(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);

    std::function<void()> m_changed;
    pa_threaded_mainloop* m_loop;
    pa_context* m_ctx = nullptr;
    pa_time_event* m_retry = nullptr;
    int m_listingLeft = 0;

    // Under mutex: the state being gathered after a connect, and the write acknowledgements awaited,
    // in the order the server answers them (the line id each write went to).
    PulseSnapshot m_staging;
    bool m_complete = false;
    bool m_firstAttemptEnded = false;
    std::deque<std::uint32_t> m_acks;
    std::condition_variable m_answered;
};
