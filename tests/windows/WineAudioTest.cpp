// The Core Audio back end on Wine's own mmdevapi, for what Wine implements: the default endpoint and
// its mute, kept within the process.

#include "mixer/win/CoreAudioMixer.h"

#include <gtest/gtest.h>

TEST(WineMmdevapi, TheDefaultEndpointIsFoundAndItsMuteComesBack)
{
    CoreAudioMixer mixer;
    ASSERT_EQ(mixer.mixerGetNumDevs(), 1u) << "Wine's null output is the default endpoint";
    HMIXER handle = 0;
    ASSERT_EQ(mixer.mixerOpen(&handle, 0, 0, 0, 0), MMSYSERR_NOERROR);
    MIXERCAPS caps;
    ASSERT_EQ(mixer.mixerGetDevCaps(0, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_NE(caps.szPname[0], '\0');

    MIXERLINE line;
    ASSERT_EQ(mixer.mixerGetLineInfo(handle, &line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_NOERROR);
    EXPECT_EQ(line.dwComponentType, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    EXPECT_GE(line.cChannels, 1u);
    MIXERCONTROL control;
    MIXERLINECONTROLS query;
    query.dwLineID = line.dwLineID;
    query.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
    query.pamxctrl = &control;
    ASSERT_EQ(mixer.mixerGetLineControls(handle, &query, MIXER_GETLINECONTROLSF_ONEBYTYPE), MMSYSERR_NOERROR);

    for (std::uint32_t mute : {1u, 0u, 1u, 0u}) {
        std::uint32_t value = mute;
        MIXERCONTROLDETAILS details;
        details.dwControlID = control.dwControlID;
        details.paDetails = &value;
        ASSERT_EQ(mixer.mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE),
                  MMSYSERR_NOERROR);
        // Once settled, the snapshot holds what the endpoint answers after the write.
        mixer.settle();
        value = 2;
        ASSERT_EQ(mixer.mixerGetControlDetails(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE),
                  MMSYSERR_NOERROR);
        EXPECT_EQ(value, mute);
    }
}
