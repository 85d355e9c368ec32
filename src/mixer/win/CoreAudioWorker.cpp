#include "mixer/win/CoreAudioWorker.h"

#include "mixer/ScalarLevel.h"
#include "mixer/win/SessionName.h"
#include "mixer/win/WideText.h"

#include <propsys.h>

#include <algorithm>

namespace {

using namespace CoreAudioIds;

// Marks the back end's own writes, so that their echoes need no second look.
constexpr GUID kOwnContext = {0x6b1f3c2e, 0x5a47, 0x4d0b, {0x9e, 0x21, 0x7c, 0x38, 0xd4, 0x5f, 0x0a, 0x96}};
// The device's friendly name ("Speakers (High Definition Audio)").
constexpr PROPERTYKEY kFriendlyName = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

std::wstring deviceId(IMMDevice* device)
{
    LPWSTR id = nullptr;
    if (FAILED(device->GetId(&id)) || !id)
        return {};
    std::wstring copy = id;
    CoTaskMemFree(id);
    return copy;
}

std::string friendlyName(IMMDevice* device)
{
    ComRef<IPropertyStore> store;
    std::string name;
    if (SUCCEEDED(device->OpenPropertyStore(STGM_READ, store.put())) && store) {
        PROPVARIANT value;
        PropVariantInit(&value);
        if (SUCCEEDED(store->GetValue(kFriendlyName, &value)) && value.vt == VT_LPWSTR)
            name = utf8FromWide(value.pwszVal);
        PropVariantClear(&value);
    }
    return name.empty() ? std::string("Speakers") : name;
}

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

template <typename T> ComRef<T> activate(IMMDevice* device)
{
    ComRef<T> object;
    if (FAILED(device->Activate(__uuidof(T), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(object.put()))))
        object.reset();
    return object;
}

} // namespace

CoreAudioWorker::CoreAudioWorker(CoreAudioSystem system, CoreAudioShared& shared,
                                 std::shared_ptr<CoreAudioInbox> inbox, std::function<void()> changed)
    : m_system(std::move(system)), m_shared(shared), m_inbox(std::move(inbox)), m_changed(std::move(changed))
{
}

void CoreAudioWorker::run(const std::function<void()>& started)
{
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    m_listener = ComRef<DeviceListener>::adopt(new DeviceListener(m_inbox, kOwnContext, 0));
    if (SUCCEEDED(apartment) && m_system.createEnumerator)
        m_enumerator = ComRef<IMMDeviceEnumerator>::adopt(m_system.createEnumerator());
    if (m_enumerator)
        m_enumerator->RegisterEndpointNotificationCallback(m_listener.get());
    checkDefault();
    started();

    while (std::optional<CoreAudioTask> task = m_inbox->take())
        perform(*task);

    close();
    if (m_enumerator)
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
    }
}

void CoreAudioWorker::checkDefault()
{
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
    m_deviceName = friendlyName(m_device.get());
    m_volume = activate<IAudioEndpointVolume>(m_device.get());
    if (m_volume) {
        m_volume->RegisterControlChangeNotify(m_deviceListener.get());
        UINT channels = 0;
        m_channels = SUCCEEDED(m_volume->GetChannelCount(&channels)) ? channels : 0;
    }

    std::map<std::uint32_t, CoreAudioLine> sessions;
    m_sessionManager = activate<IAudioSessionManager2>(m_device.get());
    if (m_sessionManager) {
        // Registered before the sessions are listed, so none starts unseen; one seen twice is known again.
        m_sessionManager->RegisterSessionNotification(m_deviceListener.get());
        ComRef<IAudioSessionEnumerator> list;
        int count = 0;
        if (SUCCEEDED(m_sessionManager->GetSessionEnumerator(list.put())) && list &&
            SUCCEEDED(list->GetCount(&count)))
            for (int i = 0; i < count; ++i) {
                ComRef<IAudioSessionControl> control;
                if (SUCCEEDED(list->GetSession(i, control.put())) && control)
                    if (Found found = addSession(std::move(control)))
                        sessions.insert(std::move(*found));
            }
    }

    update([&](CoreAudioState& s) {
        s.deviceName = m_deviceName;
        s.hasEndpoint = true;
        s.endpointSerial = serial;
        s.endpoint = endpointLine();
        s.sessions = std::move(sessions);
        return true;
    });
}

void CoreAudioWorker::close()
{
    for (auto& [serial, session] : m_sessions)
        session.control->UnregisterAudioSessionNotification(session.listener.get());
    m_sessions.clear();
    if (m_sessionManager)
        m_sessionManager->UnregisterSessionNotification(m_deviceListener.get());
    m_sessionManager.reset();
    if (m_volume)
        m_volume->UnregisterControlChangeNotify(m_deviceListener.get());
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
    control->RegisterAudioSessionNotification(session.listener.get());
    AudioSessionState state = AudioSessionStateInactive;
    if (SUCCEEDED(control->GetState(&state)) && state == AudioSessionStateExpired) {
        control->UnregisterAudioSessionNotification(session.listener.get());
        return std::nullopt;
    }
    session.volume = control.as<ISimpleAudioVolume>();
    session.control = std::move(control);
    session.instance = instance;
    CoreAudioLine line = sessionLine(session);
    m_sessions.emplace(serial, std::move(session));
    return std::make_pair(serial, std::move(line));
}

CoreAudioLine CoreAudioWorker::endpointLine() const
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
    if (line.levels.empty()) {
        if (FAILED(m_volume->GetMasterVolumeLevelScalar(&level)))
            level = 0.0f;
        line.levels = {ScalarLevel::fromScalar(level)};
    }
    BOOL mute = FALSE;
    if (SUCCEEDED(m_volume->GetMute(&mute)))
        line.mute = mute != FALSE;
    return line;
}

CoreAudioLine CoreAudioWorker::sessionLine(const Session& session) const
{
    CoreAudioLine line;
    line.name = sessionName(session.control.get(), m_system.programName);
    if (!session.volume) {
        line.hasVolume = false;
        return line;
    }
    float level = 0.0f;
    if (FAILED(session.volume->GetMasterVolume(&level)))
        level = 0.0f;
    line.levels = {ScalarLevel::fromScalar(level)};
    BOOL mute = FALSE;
    if (SUCCEEDED(session.volume->GetMute(&mute)))
        line.mute = mute != FALSE;
    return line;
}

void CoreAudioWorker::readEndpoint(std::uint32_t serial)
{
    if (!m_device || serial != m_endpointSerial)
        return;
    CoreAudioLine fresh = endpointLine();
    update([&](CoreAudioState& s) { return s.hasEndpoint && mergeLine(s.endpoint, std::move(fresh)); });
}

void CoreAudioWorker::readSession(std::uint32_t serial)
{
    const auto it = m_sessions.find(serial);
    if (it == m_sessions.end())
        return;
    CoreAudioLine fresh = sessionLine(it->second);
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
    if (endpoint && serial == m_endpointSerial && m_volume) {
        if (mute)
            m_volume->SetMute(values[0] != 0, &kOwnContext);
        else if (m_channels == 0)
            m_volume->SetMasterVolumeLevelScalar(ScalarLevel::toScalar(values[0]), &kOwnContext);
        else
            for (unsigned ch = 0; ch < m_channels; ++ch)
                m_volume->SetChannelVolumeLevelScalar(
                    ch, ScalarLevel::toScalar(values[std::min<std::size_t>(ch, values.size() - 1)]),
                    &kOwnContext);
    } else if (!endpoint) {
        const auto it = m_sessions.find(serial);
        if (it != m_sessions.end() && it->second.volume) {
            if (mute)
                it->second.volume->SetMute(values[0] != 0, &kOwnContext);
            else
                it->second.volume->SetMasterVolume(ScalarLevel::toScalar(values[0]), &kOwnContext);
        }
    }
    // The device's word counts again once no write of ours is on its way; its rounding shows.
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
