// The Core Audio back end on Wine's own mmdevapi, for what Wine implements: the default endpoint and
// its mute, kept within the process.

#include "mixer/win/CoreAudioMixer.h"

#include <gtest/gtest.h>

TEST(WineMmdevapi, TheDefaultEndpointIsFoundAndItsMuteComesBack)
{
    CoreAudioMixer mixer;
    ASSERT_TRUE(mixer.hasDevice()) << "Wine's null output is the default endpoint";
    ASSERT_TRUE(mixer.open());
    std::optional<MixerSnapshot> snapshot = mixer.snapshot();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_FALSE(snapshot->deviceName.empty());

    const MixerLine* master = snapshot->find(LineKind::Master);
    ASSERT_NE(master, nullptr);
    EXPECT_GE(master->channels, 1u);
    ASSERT_TRUE(master->hasMute);
    const std::uint32_t id = master->id;

    for (bool mute : {true, false, true, false}) {
        ASSERT_TRUE(mixer.setMute(id, mute));
        // Once settled, the snapshot holds what the endpoint answers after the write.
        mixer.settle();
        snapshot = mixer.snapshot();
        ASSERT_TRUE(snapshot && snapshot->find(LineKind::Master));
        EXPECT_EQ(snapshot->find(LineKind::Master)->muted, mute);
    }
}
