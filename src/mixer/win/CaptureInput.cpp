#include "mixer/win/CaptureInput.h"

#include "mixer/ScalarLevel.h"
#include "mixer/win/MmDevice.h"

#include <algorithm>
#include <vector>

namespace {

using namespace CoreAudioIds;

} // namespace

CaptureInput::CaptureInput(std::shared_ptr<CoreAudioInbox> inbox, const GUID& ownContext, Update update)
    : m_inbox(std::move(inbox)), m_ownContext(ownContext), m_update(std::move(update))
{
}

void CaptureInput::check(IMMDeviceEnumerator* enumerator)
{
    ComRef<IMMDevice> device;
    if (!enumerator || FAILED(enumerator->GetDefaultAudioEndpoint(eCapture, eConsole, device.put())))
        device.reset();
    if (device && m_device && deviceId(device.get()) == m_deviceId)
        return;
    if (!device && !m_device && m_looked)
        return;
    m_looked = true;
    close();
    open(std::move(device));
}

void CaptureInput::open(ComRef<IMMDevice> device)
{
    if (!device) {
        m_update([](CoreAudioState& s) {
            const bool had = s.hasInput;
            s.hasInput = false;
            s.recording = false;
            return had;
        });
        return;
    }
    m_serial = kFlag | ((m_serial + 1) & (kFlag - 1));
    m_device = std::move(device);
    m_deviceId = deviceId(m_device.get());
    m_name = friendlyName(m_device.get(), "Microphone");
    m_listener = ComRef<DeviceListener>::adopt(new DeviceListener(m_inbox, m_ownContext, m_serial));
    m_volume = activate<IAudioEndpointVolume>(m_device.get());
    if (m_volume) {
        m_volumeWatched = SUCCEEDED(m_volume->RegisterControlChangeNotify(m_listener.get()));
        UINT channels = 0;
        m_channels = SUCCEEDED(m_volume->GetChannelCount(&channels)) ? channels : 0;
    }
    m_sessionManager = activate<IAudioSessionManager2>(m_device.get());
    if (m_sessionManager)
        m_sessionsWatched = SUCCEEDED(m_sessionManager->RegisterSessionNotification(m_listener.get()));
    listSessions();
    CoreAudioLine input = line(nullptr);
    const std::uint32_t serial = m_serial;
    m_update([&](CoreAudioState& s) {
        s.hasInput = true;
        s.inputSerial = serial;
        s.input = std::move(input);
        return true;
    });
    showRecording();
}

void CaptureInput::close()
{
    for (auto& [serial, session] : m_sessions)
        if (session.watched)
            session.control->UnregisterAudioSessionNotification(session.listener.get());
    m_sessions.clear();
    if (m_sessionsWatched)
        m_sessionManager->UnregisterSessionNotification(m_listener.get());
    m_sessionsWatched = false;
    m_sessionManager.reset();
    if (m_volumeWatched)
        m_volume->UnregisterControlChangeNotify(m_listener.get());
    m_volumeWatched = false;
    m_volume.reset();
    m_listener.reset();
    m_channels = 0;
    m_device.reset();
    m_deviceId.clear();
}

void CaptureInput::poll(IMMDeviceEnumerator* enumerator)
{
    check(enumerator);
    if (!m_device)
        return;
    readEndpoint(m_serial);
    listSessions();
    showRecording();
}

void CaptureInput::listSessions()
{
    ComRef<IAudioSessionEnumerator> list;
    int count = 0;
    if (!m_sessionManager || FAILED(m_sessionManager->GetSessionEnumerator(list.put())) || !list ||
        FAILED(list->GetCount(&count)))
        return;
    for (int i = 0; i < count; ++i) {
        ComRef<IAudioSessionControl> control;
        if (SUCCEEDED(list->GetSession(i, control.put())) && control)
            add(std::move(control));
    }
}

void CaptureInput::add(ComRef<IAudioSessionControl> control)
{
    for (const auto& [serial, known] : m_sessions)
        if (known.control.get() == control.get())
            return;
    Session session;
    const std::uint32_t serial = kFlag | (++m_nextSession & (kFlag - 1));
    session.listener = ComRef<SessionListener>::adopt(new SessionListener(m_inbox, serial, m_ownContext));
    session.watched = SUCCEEDED(control->RegisterAudioSessionNotification(session.listener.get()));
    session.control = std::move(control);
    m_sessions.emplace(serial, std::move(session));
}

void CaptureInput::addSession(std::uint32_t serial, ComRef<IAudioSessionControl> control)
{
    if (!m_sessionManager || serial != m_serial || !control)
        return;
    add(std::move(control));
    showRecording();
}

// Whatever the session said (a new state, its end), what counts is whether any session is active.
void CaptureInput::sessionChanged(std::uint32_t serial)
{
    const auto it = m_sessions.find(serial);
    if (it == m_sessions.end())
        return;
    AudioSessionState state = AudioSessionStateInactive;
    if (SUCCEEDED(it->second.control->GetState(&state)) && state == AudioSessionStateExpired) {
        if (it->second.watched)
            it->second.control->UnregisterAudioSessionNotification(it->second.listener.get());
        m_sessions.erase(it);
    }
    showRecording();
}

void CaptureInput::showRecording()
{
    bool recording = false;
    for (const auto& [serial, session] : m_sessions) {
        AudioSessionState state = AudioSessionStateInactive;
        recording =
            recording || (SUCCEEDED(session.control->GetState(&state)) && state == AudioSessionStateActive);
    }
    m_update([recording](CoreAudioState& s) { return std::exchange(s.recording, recording) != recording; });
}

CoreAudioLine CaptureInput::line(const CoreAudioLine* last) const
{
    CoreAudioLine line;
    line.name = m_name;
    if (!m_volume) {
        line.hasVolume = false;
        return line;
    }
    float level = 0.0f;
    for (unsigned ch = 0; ch < m_channels; ++ch) {
        if (FAILED(m_volume->GetChannelVolumeLevelScalar(ch, &level))) {
            line.levels.clear();
            break;
        }
        line.levels.push_back(ScalarLevel::fromScalar(level));
    }
    if (line.levels.empty() && SUCCEEDED(m_volume->GetMasterVolumeLevelScalar(&level)))
        line.levels = {ScalarLevel::fromScalar(level)};
    BOOL mute = FALSE;
    const bool muteRead = SUCCEEDED(m_volume->GetMute(&mute));
    line.mute = muteRead ? mute != FALSE : last && last->mute;
    if (line.levels.empty() && last)
        line.levels = last->levels;
    line.hasVolume = !line.levels.empty();
    return line;
}

void CaptureInput::readEndpoint(std::uint32_t serial)
{
    if (!m_device || serial != m_serial)
        return;
    CoreAudioLine last;
    bool had = false;
    m_update([&](CoreAudioState& s) {
        had = s.hasInput;
        last = s.input;
        return false;
    });
    CoreAudioLine fresh = line(had ? &last : nullptr);
    m_update([&](CoreAudioState& s) { return s.hasInput && mergeLine(s.input, std::move(fresh)); });
}

void CaptureInput::write(std::uint32_t controlId, const std::vector<std::uint32_t>& values)
{
    const std::uint32_t serial = serialOf(controlId);
    if (!values.empty() && serial == m_serial && m_volume) {
        if (partOf(controlId) == Mute)
            m_volume->SetMute(values[0] != 0, &m_ownContext);
        else if (m_channels == 0)
            m_volume->SetMasterVolumeLevelScalar(ScalarLevel::toScalar(values[0]), &m_ownContext);
        else
            for (unsigned ch = 0; ch < m_channels; ++ch)
                m_volume->SetChannelVolumeLevelScalar(
                    ch, ScalarLevel::toScalar(values[std::min<std::size_t>(ch, values.size() - 1)]),
                    &m_ownContext);
    }
    m_update([](CoreAudioState& s) {
        if (s.hasInput)
            s.input.pendingWrites = std::max(0, s.input.pendingWrites - 1);
        return false;
    });
    readEndpoint(serial);
}
