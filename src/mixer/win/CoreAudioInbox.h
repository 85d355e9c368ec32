#pragma once
// The work handed to the Core Audio back end's own thread: Windows' notices (from whatever thread
// Windows calls them on) and the program's writes. Shared with the listeners, which Windows may hold
// a little longer than the back end lives.

#include "mixer/win/ComRef.h"

#include <audiopolicy.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

struct CoreAudioTask
{
    enum Kind
    {
        CheckDefault, // the default output may have changed
        ReadEndpoint, // the levels or the mute of endpoint serial changed
        AddSession,   // a session started on endpoint serial: session
        ReadSession,  // session serial's name, level or mute changed
        DropSession,  // session serial ended
        Write,        // control id, values
        Run,          // done, in order with the rest
        Poll,         // everything is read again
    };
    Kind kind = CheckDefault;
    std::uint32_t serial = 0; // an endpoint's or a session's serial, or a write's control id
    ComRef<IAudioSessionControl> session;
    std::vector<std::uint32_t> values;
    std::function<void()> done;
};

class CoreAudioInbox
{
public:
    // Dropped once the inbox is closed. A notice already waiting for the same line is not repeated:
    // the one waiting reads the newest state anyway.
    void post(CoreAudioTask task);
    // Waits for the next task; nothing once closed and empty.
    std::optional<CoreAudioTask> take();
    // Takes no more tasks; those waiting are still handed out.
    void close();

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<CoreAudioTask> m_tasks;
    bool m_closed = false;
};
