#pragma once
// The default recording device (eCapture, eConsole) of the Core Audio back end, on the back end's own
// thread: its endpoint volume as the input line, and its sessions, of which an active one means that a
// program records. Its notices carry serials with kFlag set, so that the worker hands them here.

#include "mixer/win/ComRef.h"
#include "mixer/win/CoreAudioInbox.h"
#include "mixer/win/CoreAudioState.h"
#include "mixer/win/DeviceListener.h"
#include "mixer/win/SessionListener.h"

#include <audiopolicy.h>
#include <endpointvolume.h>
#include <mmdeviceapi.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class CaptureInput
{
public:
    // Set in the serials of the recording device's notices and of its sessions'.
    static constexpr std::uint32_t kFlag = 1u << (CoreAudioIds::kSerialBits - 1);
    static bool owns(std::uint32_t serial) { return (serial & kFlag) != 0; }

    // update: runs a change of the shared state under its lock; true when it showed something new.
    using Update = std::function<void(const std::function<bool(CoreAudioState&)>&)>;
    CaptureInput(std::shared_ptr<CoreAudioInbox> inbox, const GUID& ownContext, Update update);

    // The default recording device as the enumerator has it now: opened anew when it changed.
    void check(IMMDeviceEnumerator* enumerator);
    void close();
    // Everything read again (when Windows does not tell of changes).
    void poll(IMMDeviceEnumerator* enumerator);

    // The notices and writes the worker hands on: serial or controlId with kFlag.
    void readEndpoint(std::uint32_t serial);
    void addSession(std::uint32_t serial, ComRef<IAudioSessionControl> control);
    void sessionChanged(std::uint32_t serial); // its state may have changed, or it ended
    void write(std::uint32_t controlId, const std::vector<std::uint32_t>& values);

private:
    struct Session
    {
        ComRef<IAudioSessionControl> control;
        ComRef<SessionListener> listener;
        bool watched = false;
    };

    void open(ComRef<IMMDevice> device);
    void listSessions();
    void add(ComRef<IAudioSessionControl> control);
    void showRecording();
    CoreAudioLine line(const CoreAudioLine* last) const;

    std::shared_ptr<CoreAudioInbox> m_inbox;
    GUID m_ownContext;
    Update m_update;

    ComRef<IMMDevice> m_device;
    std::wstring m_deviceId;
    std::string m_name;
    ComRef<DeviceListener> m_listener;
    ComRef<IAudioEndpointVolume> m_volume;
    bool m_volumeWatched = false;
    unsigned m_channels = 0;
    ComRef<IAudioSessionManager2> m_sessionManager;
    bool m_sessionsWatched = false;
    std::map<std::uint32_t, Session> m_sessions;
    std::uint32_t m_serial = 0;      // the recording device's, kFlag set once one was opened
    std::uint32_t m_nextSession = 0; // counts the sessions' serials
    bool m_looked = false;           // check() has run once
};
