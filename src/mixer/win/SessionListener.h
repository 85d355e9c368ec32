#pragma once
// Windows' notices about one audio session, handed to the back end's thread with the session's serial.

#include "mixer/win/CoreAudioInbox.h"

#include <audiopolicy.h>

#include <atomic>
#include <memory>

class SessionListener final : public IAudioSessionEvents
{
public:
    SessionListener(std::shared_ptr<CoreAudioInbox> inbox, std::uint32_t serial, const GUID& ownContext);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnDisplayNameChanged(LPCWSTR name, LPCGUID context) override;
    HRESULT STDMETHODCALLTYPE OnIconPathChanged(LPCWSTR path, LPCGUID context) override;
    HRESULT STDMETHODCALLTYPE OnSimpleVolumeChanged(float volume, BOOL mute, LPCGUID context) override;
    HRESULT STDMETHODCALLTYPE OnChannelVolumeChanged(DWORD count, float volumes[], DWORD changed,
                                                     LPCGUID context) override;
    HRESULT STDMETHODCALLTYPE OnGroupingParamChanged(LPCGUID grouping, LPCGUID context) override;
    HRESULT STDMETHODCALLTYPE OnStateChanged(AudioSessionState state) override;
    HRESULT STDMETHODCALLTYPE OnSessionDisconnected(AudioSessionDisconnectReason reason) override;

private:
    ~SessionListener() = default;
    void post(CoreAudioTask::Kind kind);

    std::atomic<ULONG> m_refs{1};
    std::shared_ptr<CoreAudioInbox> m_inbox;
    std::uint32_t m_serial;
    GUID m_ownContext;
};
