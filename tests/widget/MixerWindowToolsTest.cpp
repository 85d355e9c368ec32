// The tool windows' operations as the real main window reaches them.
#include "MixerWindowFixture.h"
#include "tools/ProfileActions.h"
#include "tools/ProfileString.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {
constexpr std::uint32_t kMute = MIXERCONTROL_CONTROLTYPE_MUTE;
} // namespace

TEST(MixerWindowTools, SaveTakesTheMuteDigitFromTheChannelTable)
{
    // Strip 2 has a mute but no volume, so it is not shown and the refresh does not reach its box;
    // strips 3 and 4 (treble and bass) have no controls at all.
    auto d = VirtualMixer::speakers(2);
    auto& midi = d.destinations[0].sources[1];
    midi.controls.erase(midi.controls.begin());
    MixerWindowFixture f(std::move(d));
    FrmMxr& w = *f.window;
    ASSERT_EQ(w.LastStrip, 1);

    // A profile saved when strip 3 was a muted stream: applied now, it checks the treble strip's box.
    f.state.settings.ProfileSlots[6] =
        formatProfile("Old", {{50, false}, {50, false}, {50, false}, {50, true}});
    ApplyProfile(w, 6);
    ASSERT_TRUE(w.ChkMute[3]->isChecked());
    // Another program mutes MIDI.
    f.backend->setValues(f.controlId("MIDI", kMute), {1});
    f.tick();
    ASSERT_FALSE(w.ChkMute[2]->isChecked()) << "the refresh stops at the last shown strip";

    SaveProfile(w, 7, QStringLiteral("Now"));
    EXPECT_TRUE(profileEntry(f.state.settings.ProfileSlots[7], 2).muted) << "MIDI is muted on the device";
    EXPECT_FALSE(profileEntry(f.state.settings.ProfileSlots[7], 3).muted) << "treble has nothing muted";
}
