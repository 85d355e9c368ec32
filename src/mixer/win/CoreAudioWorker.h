#pragma once
// The Core Audio back end's own thread: it alone holds the COM objects (in the multithreaded
// apartment), opens the default output and its sessions, does the writes and the notices in order,
// and keeps the shared state current.

#include "mixer/win/CaptureInput.h"
#include "mixer/win/ComRef.h"
#include "mixer/win/CoreAudioInbox.h"
#include "mixer/win/CoreAudioState.h"
#include "mixer/win/CoreAudioSystem.h"
#include "mixer/win/DeviceListener.h"
#include "mixer/win/SessionListener.h"

#include <audiopolicy.h>
#include <endpointvolume.h>
#include <mmdeviceapi.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class CoreAudioWorker
{
public:
    // changed: called on this thread whenever the shared state shows something new.
    CoreAudioWorker(CoreAudioSystem system, CoreAudioShared& shared, std::shared_ptr<CoreAudioInbox> inbox,
                    std::function<void()> changed);

    // The thread's whole life: the first look (then started(), with whether the audio service is
    // there), the tasks until the inbox is closed and empty, then every notice given back to Windows.
    void run(const std::function<void(bool audioService)>& started);

private:
    struct Session
    {
        ComRef<IAudioSessionControl> control;
        ComRef<ISimpleAudioVolume> volume;
        ComRef<SessionListener> listener;
        bool watched = false;  // the listener is registered
        std::wstring instance; // Windows' id of the session, to know it again
    };
    using Found = std::optional<std::pair<std::uint32_t, CoreAudioLine>>;

    void perform(CoreAudioTask& task);
    // The recording device's notices and writes; false for a task of the output's.
    bool performForCapture(CoreAudioTask& task);
    void checkDefault();
    void open(ComRef<IMMDevice> device);
    void close();
    void poll();
    std::map<std::uint32_t, CoreAudioLine> listSessions();
    Found addSession(ComRef<IAudioSessionControl> control);
    bool watched(HRESULT registration, const char* what);
    void readEndpoint(std::uint32_t serial);
    void readSession(std::uint32_t serial);
    void dropSession(std::uint32_t serial);
    void write(std::uint32_t controlId, const std::vector<std::uint32_t>& values);
    // last: the line as shown, whose values a failed read keeps; nullptr for a line not shown yet.
    CoreAudioLine endpointLine(const CoreAudioLine* last) const;
    CoreAudioLine sessionLine(const Session& session, const CoreAudioLine* last) const;
    template <typename F> void update(F&& change);

    CoreAudioSystem m_system;
    CoreAudioShared& m_shared;
    std::shared_ptr<CoreAudioInbox> m_inbox;
    std::function<void()> m_changed;

    ComRef<IMMDeviceEnumerator> m_enumerator;
    ComRef<DeviceListener> m_listener;       // of the enumerator
    bool m_listening = false;                // m_listener is registered
    ComRef<DeviceListener> m_deviceListener; // of the endpoint open
    ComRef<IMMDevice> m_device;
    std::wstring m_deviceId;
    std::string m_deviceName;
    ComRef<IAudioEndpointVolume> m_volume;
    bool m_volumeWatched = false;
    unsigned m_channels = 0; // 0: only the master level can be read and set
    ComRef<IAudioSessionManager2> m_sessionManager;
    bool m_sessionsWatched = false;
    bool m_toldPolling = false;      // the fall-back to polling has been told of
    bool m_toldRefusedWrite = false; // a refused write has been told of
    std::map<std::uint32_t, Session> m_sessions;
    std::uint32_t m_endpointSerial = 0;
    std::uint32_t m_nextSessionSerial = 1;
    CaptureInput m_capture; // the default recording device, whose notices carry CaptureInput::kFlag
};
