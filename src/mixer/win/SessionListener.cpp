#include "mixer/win/SessionListener.h"

SessionListener::SessionListener(std::shared_ptr<CoreAudioInbox> inbox, std::uint32_t serial,
                                 const GUID& ownContext)
    : m_inbox(std::move(inbox)), m_serial(serial), m_ownContext(ownContext)
{
}

HRESULT STDMETHODCALLTYPE SessionListener::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid != __uuidof(IUnknown) && riid != __uuidof(IAudioSessionEvents)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IAudioSessionEvents*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE SessionListener::AddRef()
{
    return ++m_refs;
}

ULONG STDMETHODCALLTYPE SessionListener::Release()
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

void SessionListener::post(CoreAudioTask::Kind kind)
{
    CoreAudioTask task;
    task.kind = kind;
    task.serial = m_serial;
    m_inbox->post(std::move(task));
}

HRESULT STDMETHODCALLTYPE SessionListener::OnDisplayNameChanged(LPCWSTR, LPCGUID)
{
    post(CoreAudioTask::ReadSession);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SessionListener::OnIconPathChanged(LPCWSTR, LPCGUID)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SessionListener::OnSimpleVolumeChanged(float, BOOL, LPCGUID context)
{
    if (!context || *context != m_ownContext)
        post(CoreAudioTask::ReadSession);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SessionListener::OnChannelVolumeChanged(DWORD, float[], DWORD, LPCGUID)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SessionListener::OnGroupingParamChanged(LPCGUID, LPCGUID)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SessionListener::OnStateChanged(AudioSessionState state)
{
    // Active and inactive sessions are both shown; an expired one has ended. Whether a recording
    // session is active tells whether a program records.
    post(state == AudioSessionStateExpired ? CoreAudioTask::DropSession : CoreAudioTask::ReadSession);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SessionListener::OnSessionDisconnected(AudioSessionDisconnectReason)
{
    post(CoreAudioTask::DropSession);
    return S_OK;
}
