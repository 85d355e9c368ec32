#include "mixer/win/MmDevice.h"

#include "mixer/win/WideText.h"

#include <propsys.h>

namespace {

constexpr PROPERTYKEY kFriendlyName = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

} // namespace

std::wstring deviceId(IMMDevice* device)
{
    LPWSTR id = nullptr;
    if (FAILED(device->GetId(&id)) || !id)
        return {};
    std::wstring copy = id;
    CoTaskMemFree(id);
    return copy;
}

std::string friendlyName(IMMDevice* device, const char* fallback)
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
    return name.empty() ? std::string(fallback) : name;
}
