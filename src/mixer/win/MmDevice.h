#pragma once
// Small helpers around an audio endpoint (IMMDevice) that both directions share.

#include "mixer/win/ComRef.h"

#include <mmdeviceapi.h>

#include <string>

// The endpoint's stable id; empty when it cannot be read.
std::wstring deviceId(IMMDevice* device);
// The endpoint's friendly name ("Speakers (High Definition Audio)"), or fallback when it has none.
std::string friendlyName(IMMDevice* device, const char* fallback);

template <typename T> ComRef<T> activate(IMMDevice* device)
{
    ComRef<T> object;
    if (FAILED(device->Activate(__uuidof(T), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(object.put()))))
        object.reset();
    return object;
}
