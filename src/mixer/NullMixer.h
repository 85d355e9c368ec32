#pragma once
#include "mixer/ModMixerAPI.h"

// The back end when no sound system answers: no device, so start-up reports that no mixer exists.
class NullMixer : public MixerBackend
{
public:
    std::uint32_t mixerGetNumDevs() override { return 0; }
    MMRESULT mixerOpen(HMIXER*, std::uint32_t, std::uintptr_t, std::uintptr_t, std::uint32_t) override
    {
        return MMSYSERR_BADDEVICEID;
    }
    MMRESULT mixerGetDevCaps(std::uint32_t, MIXERCAPS*, std::uint32_t) override
    {
        return MMSYSERR_BADDEVICEID;
    }
    MMRESULT mixerGetLineInfo(HMIXER, MIXERLINE*, std::uint32_t) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT mixerGetLineControls(HMIXER, MIXERLINECONTROLS*, std::uint32_t) override
    {
        return MMSYSERR_INVALHANDLE;
    }
    MMRESULT mixerGetControlDetails(HMIXER, MIXERCONTROLDETAILS*, std::uint32_t) override
    {
        return MMSYSERR_INVALHANDLE;
    }
    MMRESULT mixerSetControlDetails(HMIXER, MIXERCONTROLDETAILS*, std::uint32_t) override
    {
        return MMSYSERR_INVALHANDLE;
    }
    MMRESULT mixerClose(HMIXER) override { return MMSYSERR_INVALHANDLE; }
};
