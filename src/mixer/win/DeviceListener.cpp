#include "mixer/win/DeviceListener.h"

DeviceListener::DeviceListener(std::shared_ptr<CoreAudioInbox> inbox, const GUID& ownContext,
                               std::uint32_t endpointSerial)
    : m_inbox(std::move(inbox)), m_ownContext(ownContext), m_endpointSerial(endpointSerial)
{
}

HRESULT STDMETHODCALLTYPE DeviceListener::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IMMNotificationClient))
        *object = static_cast<IMMNotificationClient*>(this);
    else if (riid == __uuidof(IAudioEndpointVolumeCallback))
        *object = static_cast<IAudioEndpointVolumeCallback*>(this);
    else if (riid == __uuidof(IAudioSessionNotification))
        *object = static_cast<IAudioSessionNotification*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE DeviceListener::AddRef()
{
    return ++m_refs;
}

ULONG STDMETHODCALLTYPE DeviceListener::Release()
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

void DeviceListener::post(CoreAudioTask::Kind kind, std::uint32_t serial)
{
    CoreAudioTask task;
    task.kind = kind;
    task.serial = serial;
    m_inbox->post(std::move(task));
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnDeviceStateChanged(LPCWSTR, DWORD)
{
    post(CoreAudioTask::CheckDefault);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnDeviceAdded(LPCWSTR)
{
    post(CoreAudioTask::CheckDefault);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnDeviceRemoved(LPCWSTR)
{
    post(CoreAudioTask::CheckDefault);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR)
{
    // Windows reports each role apart; the speakers are the console's output, the microphone its input.
    if ((flow == eRender || flow == eCapture) && role == eConsole)
        post(CoreAudioTask::CheckDefault);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnNotify(AUDIO_VOLUME_NOTIFICATION_DATA* notice)
{
    if (!notice || notice->guidEventContext != m_ownContext)
        post(CoreAudioTask::ReadEndpoint, m_endpointSerial);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceListener::OnSessionCreated(IAudioSessionControl* session)
{
    if (!session)
        return S_OK;
    CoreAudioTask task;
    task.kind = CoreAudioTask::AddSession;
    task.serial = m_endpointSerial;
    task.session = ComRef<IAudioSessionControl>::share(session);
    m_inbox->post(std::move(task));
    return S_OK;
}
