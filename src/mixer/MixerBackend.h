#pragma once
// One back end: its device as a plain snapshot, and writes by line id. Discovery, the writes and the
// refresh reach every system through these alone.

#include "mixer/MixerSnapshot.h"

#include <functional>
#include <mutex>
#include <optional>

class MixerBackend
{
public:
    MixerBackend() = default;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;
    virtual ~MixerBackend() = default;

    // Whether there is a device at all; start-up ends when there is none.
    virtual bool hasDevice() = 0;
    virtual bool open() { return hasDevice(); }
    virtual void close() {}
    // The device as it is now; nothing when it cannot be read. Cheap: a refresh may ask every 20 ms, so
    // a back end that talks to a server answers from state it keeps current.
    virtual std::optional<MixerSnapshot> snapshot() = 0;

    // Each gives false when the line has no such control or the write could not be sent.
    // values: one per channel, or one for every channel; the last repeats over channels beyond them.
    virtual bool setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values) = 0;
    virtual bool setMute(std::uint32_t lineId, bool muted) = 0;
    // Only a back end with an on/off line takes it.
    virtual bool setSwitch(std::uint32_t, bool) { return false; }

    // True when the changed handler hears of every outside change: the device then needs no polling.
    virtual bool reportsChanges() const { return false; }
    // How many times the back end has (re)connected to its device. A new connection may bring other
    // lines under the same ids (a sound server that restarted), so the strips are built anew.
    virtual unsigned connectionCount() const { return 0; }

    // "Changed": something outside changed a level, a mute or the set of lines. The handler runs on the
    // thread that noticed: a back end's own thread (PulseAudio, Core Audio) or the thread that called
    // into the back end (ALSA, virtual), so it must be quick and only hand the news on. One handler at
    // a time; once this returns, the previous handler is not running and is never called again.
    void setChangedHandler(std::function<void()> handler)
    {
        std::lock_guard lock(m_handlerMutex);
        m_changedHandler = std::move(handler);
    }

protected:
    void notifyChanged()
    {
        // Recursive: a handler that reads the mixer at once may lead the back end to notice again.
        std::lock_guard lock(m_handlerMutex);
        if (m_changedHandler)
            m_changedHandler();
    }

private:
    std::recursive_mutex m_handlerMutex;
    std::function<void()> m_changedHandler;
};
