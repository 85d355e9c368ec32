#include "mixer/win/CoreAudioWorker.h"

#include "mixer/ScalarLevel.h"
#include "mixer/win/MmDevice.h"
#include "mixer/win/SessionName.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using namespace CoreAudioIds;

// Marks the back end's own writes, so that their echoes need no second look.
constexpr GUID kOwnContext = {0x6b1f3c2e, 0x5a47, 0x4d0b, {0x9e, 0x21, 0x7c, 0x38, 0xd4, 0x5f, 0x0a, 0x96}};

std::wstring instanceOf(IAudioSessionControl* control)
{
    const auto details = ComRef<IAudioSessionControl>::share(control).as<IAudioSessionControl2>();
    LPWSTR id = nullptr;
    if (!details || FAILED(details->GetSessionInstanceIdentifier(&id)) || !id)
        return {};
    std::wstring copy = id;
    CoTaskMemFree(id);
    return copy;
}

} // namespace

CoreAudioWorker::CoreAudioWorker(CoreAudioSystem system, CoreAudioShared& shared,
                                 std::shared_ptr<CoreAudioInbox> inbox, std::function<void()> changed)
    : m_system(std::move(system)), m_shared(shared), m_inbox(std::move(inbox)), m_changed(std::move(changed)),
      m_capture(m_inbox, kOwnContext,
                [this](const std::function<bool(CoreAudioState&)>& change) { update(change); })
{
}

void CoreAudioWorker::run(const std::function<void(bool audioService)>& started)
{
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    m_listener = ComRef<DeviceListener>::adopt(new DeviceListener(m_inbox, kOwnContext, 0));
    if (SUCCEEDED(apartment) && m_system.createEnumerator)
        m_enumerator = ComRef<IMMDeviceEnumerator>::adopt(m_system.createEnumerator());
    // Also with no output yet: a headset plugged in later is told of here.
    if (m_enumerator)
        m_listening = watched(m_enumerator->RegisterEndpointNotificationCallback(m_listener.get()),
                              "the output devices");
    checkDefault();
    started(static_cast<bool>(m_enumerator));

    while (std::optional<CoreAudioTask> task = m_inbox->take()) {
        {
            std::lock_guard lock(m_shared.mutex);
            ++m_shared.state.wakeUps;
        }
        perform(*task);
    }

    close();
    m_capture.close();
    if (m_listening)
        m_enumerator->UnregisterEndpointNotificationCallback(m_listener.get());
    m_enumerator.reset();
    m_listener.reset();
    if (SUCCEEDED(apartment))
        CoUninitialize();
}

template <typename F> void CoreAudioWorker::update(F&& change)
{
    bool changed = false;
    {
        std::lock_guard lock(m_shared.mutex);
        changed = change(m_shared.state);
    }
    if (changed && m_changed)
        m_changed();
}

void CoreAudioWorker::perform(CoreAudioTask& task)
{
    if (performForCapture(task))
        return;
    switch (task.kind) {
    case CoreAudioTask::CheckDefault:
        checkDefault();
        break;
    case CoreAudioTask::ReadEndpoint:
        readEndpoint(task.serial);
        break;
    case CoreAudioTask::AddSession:
        if (m_sessionManager && task.serial == m_endpointSerial)
            if (Found found = addSession(std::move(task.session)))
                update([&](CoreAudioState& s) {
                    s.sessions[found->first] = std::move(found->second);
                    return true;
                });
        break;
    case CoreAudioTask::ReadSession:
        readSession(task.serial);
        break;
    case CoreAudioTask::DropSession:
        dropSession(task.serial);
        break;
    case CoreAudioTask::Write:
        write(task.serial, task.values);
        break;
    case CoreAudioTask::Run:
        if (task.done)
            task.done();
        break;
    case CoreAudioTask::Poll:
        poll();
        break;
    }
}

bool CoreAudioWorker::performForCapture(CoreAudioTask& task)
{
    const bool write = task.kind == CoreAudioTask::Write;
    if (write ? kindOf(task.serial) != Input : !CaptureInput::owns(task.serial))
        return false;
    switch (task.kind) {
    case CoreAudioTask::ReadEndpoint:
        m_capture.readEndpoint(task.serial);
        return true;
    case CoreAudioTask::AddSession:
        m_capture.addSession(task.serial, std::move(task.session));
        return true;
    case CoreAudioTask::ReadSession:
    case CoreAudioTask::DropSession:
        m_capture.sessionChanged(task.serial);
        return true;
    case CoreAudioTask::Write:
        m_capture.write(task.serial, task.values);
        return true;
    default:
        return false;
    }
}

bool CoreAudioWorker::watched(HRESULT registration, const char* what)
{
    if (SUCCEEDED(registration))
        return true;
    if (!std::exchange(m_toldPolling, true))
        std::fprintf(stderr,
                     "sonabar: Windows does not tell of changes to %s (error 0x%08lx); the mixer is polled\n",
                     what, static_cast<unsigned long>(registration));
    update([](CoreAudioState& s) { return std::exchange(s.followsNotices, false); });
    return false;
}

void CoreAudioWorker::checkDefault()
{
    m_capture.check(m_enumerator.get());
    ComRef<IMMDevice> device;
    if (m_enumerator && FAILED(m_enumerator->GetDefaultAudioEndpoint(eRender, eConsole, device.put())))
        device.reset();
    if (device && m_device && deviceId(device.get()) == m_deviceId)
        return;
    if (!device && !m_device && m_endpointSerial != 0)
        return;
    close();
    open(std::move(device));
}

void CoreAudioWorker::open(ComRef<IMMDevice> device)
{
    const std::uint32_t serial = ++m_endpointSerial;
    if (!device) {
        update([](CoreAudioState& s) {
            const bool had = s.hasEndpoint;
            s.hasEndpoint = false;
            s.sessions.clear();
            return had;
        });
        return;
    }
    m_deviceListener = ComRef<DeviceListener>::adopt(new DeviceListener(m_inbox, kOwnContext, serial));
    m_device = std::move(device);
    m_deviceId = deviceId(m_device.get());
    m_deviceName = friendlyName(m_device.get(), "Speakers");
    m_volume = activate<IAudioEndpointVolume>(m_device.get());
    if (m_volume) {
        m_volumeWatched =
            watched(m_volume->RegisterControlChangeNotify(m_deviceListener.get()), "the output's volume");
        UINT channels = 0;
        m_channels = SUCCEEDED(m_volume->GetChannelCount(&channels)) ? channels : 0;
    }

    m_sessionManager = activate<IAudioSessionManager2>(m_device.get());
    // Registered before the sessions are listed, so none starts unseen; one seen twice is known again.
    if (m_sessionManager)
        m_sessionsWatched = watched(m_sessionManager->RegisterSessionNotification(m_deviceListener.get()),
                                    "the programs playing");
    std::map<std::uint32_t, CoreAudioLine> sessions = listSessions();
    CoreAudioLine endpoint = endpointLine(nullptr);

    update([&](CoreAudioState& s) {
        s.deviceName = m_deviceName;
        s.hasEndpoint = true;
        s.endpointSerial = serial;
        s.endpoint = std::move(endpoint);
        s.sessions = std::move(sessions);
        return true;
    });
}

std::map<std::uint32_t, CoreAudioLine> CoreAudioWorker::listSessions()
{
    std::map<std::uint32_t, CoreAudioLine> sessions;
    ComRef<IAudioSessionEnumerator> list;
    int count = 0;
    if (!m_sessionManager || FAILED(m_sessionManager->GetSessionEnumerator(list.put())) || !list ||
        FAILED(list->GetCount(&count)))
        return sessions;
    for (int i = 0; i < count; ++i) {
        ComRef<IAudioSessionControl> control;
        if (SUCCEEDED(list->GetSession(i, control.put())) && control)
            if (Found found = addSession(std::move(control)))
                sessions.insert(std::move(*found));
    }
    return sessions;
}

// Without Windows' notices: what they would have told is read here, on every refresh of the window.
void CoreAudioWorker::poll()
{
    checkDefault();
    m_capture.poll(m_enumerator.get());
    if (!m_device)
        return;
    readEndpoint(m_endpointSerial);
    std::vector<std::uint32_t> ended;
    for (const auto& [serial, session] : m_sessions) {
        AudioSessionState state = AudioSessionStateInactive;
        if (SUCCEEDED(session.control->GetState(&state)) && state == AudioSessionStateExpired)
            ended.push_back(serial);
    }
    for (std::uint32_t serial : ended)
        dropSession(serial);
    std::vector<std::uint32_t> known;
    for (const auto& [serial, session] : m_sessions)
        known.push_back(serial);
    for (std::uint32_t serial : known)
        readSession(serial);
    std::map<std::uint32_t, CoreAudioLine> started = listSessions();
    if (!started.empty())
        update([&](CoreAudioState& s) {
            s.sessions.merge(started);
            return true;
        });
}

void CoreAudioWorker::close()
{
    // Only what was registered is given back: Windows answers anything else with an error.
    for (auto& [serial, session] : m_sessions)
        if (session.watched)
            session.control->UnregisterAudioSessionNotification(session.listener.get());
    m_sessions.clear();
    if (m_sessionsWatched)
        m_sessionManager->UnregisterSessionNotification(m_deviceListener.get());
    m_sessionsWatched = false;
    m_sessionManager.reset();
    if (m_volumeWatched)
        m_volume->UnregisterControlChangeNotify(m_deviceListener.get());
    m_volumeWatched = false;
    m_volume.reset();
    m_deviceListener.reset();
    m_channels = 0;
    m_device.reset();
    m_deviceId.clear();
}

CoreAudioWorker::Found CoreAudioWorker::addSession(ComRef<IAudioSessionControl> control)
{
    const std::wstring instance = instanceOf(control.get());
    for (const auto& [serial, known] : m_sessions)
        if (instance.empty() ? known.control.get() == control.get() : known.instance == instance)
            return std::nullopt;

    Session session;
    const std::uint32_t serial = m_nextSessionSerial++;
    session.listener = ComRef<SessionListener>::adopt(new SessionListener(m_inbox, serial, kOwnContext));
    // Listening first: a session that ends from here on is told of, one that has ended already is seen.
    session.watched =
        watched(control->RegisterAudioSessionNotification(session.listener.get()), "a program's volume");
    AudioSessionState state = AudioSessionStateInactive;
    if (SUCCEEDED(control->GetState(&state)) && state == AudioSessionStateExpired) {
        if (session.watched)
            control->UnregisterAudioSessionNotification(session.listener.get());
        return std::nullopt;
    }
    session.volume = control.as<ISimpleAudioVolume>();
    session.control = std::move(control);
    session.instance = instance;
    CoreAudioLine line = sessionLine(session, nullptr);
    m_sessions.emplace(serial, std::move(session));
    return std::make_pair(serial, std::move(line));
}

namespace {

// A read that failed keeps what the line showed (a device busy for a moment is not at 0 %); a line
// never read has no level to show until a read succeeds.
void keepLast(CoreAudioLine& line, const CoreAudioLine* last, bool levelRead, bool muteRead)
{
    if (!levelRead) {
        line.levels = last && last->hasVolume ? last->levels : std::vector<std::uint32_t>{};
        line.hasVolume = !line.levels.empty();
    }
    if (!muteRead && last)
        line.mute = last->mute;
}

} // namespace

CoreAudioLine CoreAudioWorker::endpointLine(const CoreAudioLine* last) const
{
    CoreAudioLine line;
    line.name = m_deviceName;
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
    line.mute = mute != FALSE;
    keepLast(line, last, !line.levels.empty(), muteRead);
    return line;
}

CoreAudioLine CoreAudioWorker::sessionLine(const Session& session, const CoreAudioLine* last) const
{
    CoreAudioLine line;
    line.name = sessionName(session.control.get(), m_system.programName);
    line.icon = sessionIcon(session.control.get(), m_system.programFile);
    if (!session.volume) {
        line.hasVolume = false;
        return line;
    }
    float level = 0.0f;
    const bool levelRead = SUCCEEDED(session.volume->GetMasterVolume(&level));
    line.levels = {ScalarLevel::fromScalar(level)};
    BOOL mute = FALSE;
    const bool muteRead = SUCCEEDED(session.volume->GetMute(&mute));
    line.mute = mute != FALSE;
    keepLast(line, last, levelRead, muteRead);
    return line;
}

void CoreAudioWorker::readEndpoint(std::uint32_t serial)
{
    if (!m_device || serial != m_endpointSerial)
        return;
    std::optional<CoreAudioLine> last;
    {
        std::lock_guard lock(m_shared.mutex);
        if (m_shared.state.hasEndpoint)
            last = m_shared.state.endpoint;
    }
    CoreAudioLine fresh = endpointLine(last ? &*last : nullptr);
    update([&](CoreAudioState& s) { return s.hasEndpoint && mergeLine(s.endpoint, std::move(fresh)); });
}

void CoreAudioWorker::readSession(std::uint32_t serial)
{
    const auto it = m_sessions.find(serial);
    if (it == m_sessions.end())
        return;
    std::optional<CoreAudioLine> last;
    {
        std::lock_guard lock(m_shared.mutex);
        if (const CoreAudioLine* shown = m_shared.state.lineOf(make(CoreAudioIds::Session, Line, serial)))
            last = *shown;
    }
    CoreAudioLine fresh = sessionLine(it->second, last ? &*last : nullptr);
    update([&](CoreAudioState& s) {
        const auto line = s.sessions.find(serial);
        return line != s.sessions.end() && mergeLine(line->second, std::move(fresh));
    });
}

void CoreAudioWorker::dropSession(std::uint32_t serial)
{
    const auto it = m_sessions.find(serial);
    if (it == m_sessions.end())
        return;
    if (it->second.watched)
        it->second.control->UnregisterAudioSessionNotification(it->second.listener.get());
    m_sessions.erase(it);
    update([serial](CoreAudioState& s) { return s.sessions.erase(serial) > 0; });
}

void CoreAudioWorker::write(std::uint32_t controlId, const std::vector<std::uint32_t>& values)
{
    if (values.empty())
        return;
    const std::uint32_t serial = serialOf(controlId);
    const bool mute = partOf(controlId) == Mute;
    const bool endpoint = kindOf(controlId) == Endpoint;
    HRESULT done = S_OK;
    if (endpoint && serial == m_endpointSerial && m_volume) {
        if (mute)
            done = m_volume->SetMute(values[0] != 0, &kOwnContext);
        else if (m_channels == 0)
            done = m_volume->SetMasterVolumeLevelScalar(ScalarLevel::toScalar(values[0]), &kOwnContext);
        else
            // A channel refused stops the write: the rest keep their levels, and the balance its shape.
            for (unsigned ch = 0; ch < m_channels && SUCCEEDED(done); ++ch)
                done = m_volume->SetChannelVolumeLevelScalar(
                    ch, ScalarLevel::toScalar(values[std::min<std::size_t>(ch, values.size() - 1)]),
                    &kOwnContext);
    } else if (!endpoint) {
        const auto it = m_sessions.find(serial);
        if (it != m_sessions.end() && it->second.volume) {
            if (mute)
                done = it->second.volume->SetMute(values[0] != 0, &kOwnContext);
            else
                done = it->second.volume->SetMasterVolume(ScalarLevel::toScalar(values[0]), &kOwnContext);
        }
    }
    if (FAILED(done) && !std::exchange(m_toldRefusedWrite, true))
        std::fprintf(stderr, "sonabar: Windows refused a level or mute (error 0x%08lx)\n",
                     static_cast<unsigned long>(done));
    // Whatever the write's outcome, the device's word counts again once no write of ours is on its
    // way: it is read back below, so its rounding shows, and a refused write shows the level it kept.
    update([controlId](CoreAudioState& s) {
        if (CoreAudioLine* line = s.lineOf(controlId))
            line->pendingWrites = std::max(0, line->pendingWrites - 1);
        return false;
    });
    if (endpoint)
        readEndpoint(serial);
    else
        readSession(serial);
}
