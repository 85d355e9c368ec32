#pragma once
// The device enumerator: the default output (for every role alike), and notices to its listeners
// when the default changes, one per role as Windows gives them.

#include "FakeDevice.h"

class FakeEnumerator : public FakeCom<IMMDeviceEnumerator>
{
public:
    explicit FakeEnumerator(FakeDevice* defaultDevice) : m_default(defaultDevice) {}

    void setDefault(FakeDevice* device)
    {
        {
            std::lock_guard lock(m_mutex);
            m_default = device;
        }
        const std::wstring id = device ? device->id : std::wstring();
        for (ERole role : {eConsole, eMultimedia, eCommunications})
            m_clients.fire([&](IMMNotificationClient* c) {
                c->OnDefaultDeviceChanged(eRender, role, device ? id.c_str() : nullptr);
            });
    }
    // The first output is plugged in and becomes the default: Windows tells of the device, of its
    // state, then of the default.
    void plugIn(FakeDevice* device)
    {
        {
            std::lock_guard lock(m_mutex);
            m_default = device;
        }
        const LPCWSTR id = device->id.c_str();
        m_clients.fire([&](IMMNotificationClient* c) { c->OnDeviceAdded(id); });
        m_clients.fire([&](IMMNotificationClient* c) { c->OnDeviceStateChanged(id, DEVICE_STATE_ACTIVE); });
        for (ERole role : {eConsole, eMultimedia, eCommunications})
            m_clients.fire([&](IMMNotificationClient* c) { c->OnDefaultDeviceChanged(eRender, role, id); });
    }
    // The default recording device, as a microphone plugged in or taken out makes it; Windows tells of
    // the new default once per role.
    void setCapture(FakeDevice* device)
    {
        {
            std::lock_guard lock(m_mutex);
            m_capture = device;
        }
        const std::wstring id = device ? device->id : std::wstring();
        for (ERole role : {eConsole, eMultimedia, eCommunications})
            m_clients.fire([&](IMMNotificationClient* c) {
                c->OnDefaultDeviceChanged(eCapture, role, device ? id.c_str() : nullptr);
            });
    }
    std::size_t listeners() const { return m_clients.count(); }
    void refuseListeners(HRESULT error) { m_clients.refuse(error); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        return answer<IMMDeviceEnumerator>(object, riid, __uuidof(IMMDeviceEnumerator));
    }
    HRESULT STDMETHODCALLTYPE GetDefaultAudioEndpoint(EDataFlow flow, ERole, IMMDevice** device) override
    {
        std::lock_guard lock(m_mutex);
        *device = nullptr;
        FakeDevice* chosen = flow == eRender ? m_default : flow == eCapture ? m_capture : nullptr;
        if (!chosen)
            return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        chosen->AddRef();
        *device = chosen;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterEndpointNotificationCallback(IMMNotificationClient* c) override
    {
        return m_clients.add(c);
    }
    HRESULT STDMETHODCALLTYPE UnregisterEndpointNotificationCallback(IMMNotificationClient* c) override
    {
        return m_clients.remove(c);
    }
    HRESULT STDMETHODCALLTYPE EnumAudioEndpoints(EDataFlow, DWORD, IMMDeviceCollection**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDevice(LPCWSTR, IMMDevice**) override { return E_NOTIMPL; }

private:
    FakeDevice* m_default;
    FakeDevice* m_capture = nullptr;
    FakeListeners<IMMNotificationClient> m_clients;
};
