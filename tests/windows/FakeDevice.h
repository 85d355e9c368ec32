#pragma once
// An output device: its id, its friendly name, its endpoint volume and its sessions.

#include "FakeEndpointVolume.h"
#include "FakeSessionManager.h"

#include <mmdeviceapi.h>
#include <propsys.h>

// The device's friendly name, the one property the back end reads.
constexpr PROPERTYKEY kFakeFriendlyName = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

class FakeProperties : public FakeCom<IPropertyStore>
{
public:
    explicit FakeProperties(std::wstring name) : m_name(std::move(name)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        return answer<IPropertyStore>(object, riid, __uuidof(IPropertyStore));
    }
    HRESULT STDMETHODCALLTYPE GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override
    {
        PropVariantInit(value);
        if (key.fmtid == kFakeFriendlyName.fmtid && key.pid == kFakeFriendlyName.pid) {
            value->vt = VT_LPWSTR;
            value->pwszVal = taskMemCopy(m_name);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCount(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetValue(REFPROPERTYKEY, REFPROPVARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_NOTIMPL; }

private:
    std::wstring m_name;
};

class FakeDevice : public FakeCom<IMMDevice>
{
public:
    FakeDevice(std::wstring id, std::wstring name, std::vector<float> levels)
        : id(std::move(id)), properties(std::move(name)), volume(std::move(levels))
    {
    }

    const std::wstring id;
    FakeProperties properties;
    FakeEndpointVolume volume;
    FakeSessionManager sessions;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        return answer<IMMDevice>(object, riid, __uuidof(IMMDevice));
    }
    HRESULT STDMETHODCALLTYPE Activate(REFIID iid, DWORD, PROPVARIANT*, void** object) override
    {
        if (iid == __uuidof(IAudioEndpointVolume))
            return volume.QueryInterface(iid, object);
        if (iid == __uuidof(IAudioSessionManager2))
            return sessions.QueryInterface(iid, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE OpenPropertyStore(DWORD, IPropertyStore** store) override
    {
        return properties.QueryInterface(__uuidof(IPropertyStore), reinterpret_cast<void**>(store));
    }
    HRESULT STDMETHODCALLTYPE GetId(LPWSTR* out) override
    {
        *out = taskMemCopy(id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetState(DWORD* state) override
    {
        *state = DEVICE_STATE_ACTIVE;
        return S_OK;
    }
};
