#pragma once
// Windows' notices about the default output, its endpoint volume and its new sessions, handed to the
// back end's thread. Called on Windows' own threads; does nothing else there. One listens to the
// device enumerator, and one more to each endpoint opened, so that a late notice from an endpoint no
// longer open can be told apart.

#include "mixer/win/CoreAudioInbox.h"

#include <audiopolicy.h>
#include <endpointvolume.h>
#include <mmdeviceapi.h>

#include <atomic>
#include <memory>

class DeviceListener final : public IMMNotificationClient,
                             public IAudioEndpointVolumeCallback,
                             public IAudioSessionNotification
{
public:
    // ownContext: the event context of the back end's own writes, whose echoes need no second look.
    // endpointSerial: the endpoint's serial number that its notices carry.
    DeviceListener(std::shared_ptr<CoreAudioInbox> inbox, const GUID& ownContext,
                   std::uint32_t endpointSerial);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR deviceId, DWORD newState) override;
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR deviceId) override;
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR deviceId) override;
    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR deviceId) override;
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR deviceId, const PROPERTYKEY key) override;

    HRESULT STDMETHODCALLTYPE OnNotify(AUDIO_VOLUME_NOTIFICATION_DATA* notice) override;

    HRESULT STDMETHODCALLTYPE OnSessionCreated(IAudioSessionControl* session) override;

private:
    ~DeviceListener() = default;
    void post(CoreAudioTask::Kind kind, std::uint32_t serial = 0);

    std::atomic<ULONG> m_refs{1};
    std::shared_ptr<CoreAudioInbox> m_inbox;
    GUID m_ownContext;
    std::uint32_t m_endpointSerial;
};
