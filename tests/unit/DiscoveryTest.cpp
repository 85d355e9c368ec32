#include "RecordingStrips.h"
#include "mixer/MixerDevice.h"
#include "mixer/VirtualMixer.h"

#include <gtest/gtest.h>

namespace {

struct Opened
{
    VirtualMixer backend;
    MixerDevice mixer{&backend};
    RecordingStrips strips;

    explicit Opened(VirtualMixer::Description d) : backend(std::move(d))
    {
        EXPECT_TRUE(mixer.CheckMixerDevices());
        EXPECT_TRUE(mixer.OpenMixerDevice());
        EXPECT_TRUE(mixer.ReadDeviceCaps());
    }
    void pass(MixerDevice::PassOptions o = {}) { strips.take(mixer.DiscoverChannels(o)); }
};

} // namespace

TEST(Discovery, TwentySourcesClampToSixteenAndLaterOnesAreNeverRead)
{
    Opened m(VirtualMixer::speakers(20));
    m.pass();
    EXPECT_EQ(m.mixer.sourceCount(), 16);
    EXPECT_EQ(m.mixer.discovery().table.size(), 19u);
    EXPECT_EQ(m.strips.name[16], "Internal");
    EXPECT_EQ(m.strips.name[17], "Treble");
    EXPECT_EQ(m.strips.name[18], "Bass");
    EXPECT_EQ(m.backend.calls(VirtualMixer::Snapshot), 2) << "one look for the start-up checks, one a pass";
    const auto& later = m.backend.description().destinations[0].sources;
    ASSERT_EQ(later.size(), 20u);
    EXPECT_EQ(m.mixer.discovery().lineIds.size(), 17u) << "the master and the first sixteen sources";
    for (std::size_t s = 16; s < later.size(); ++s) {
        const auto volume = static_cast<std::int32_t>(later[s].lineId);
        for (const ChannelRecord& row : m.mixer.discovery().table)
            EXPECT_NE(row.VolumeControlID, volume) << "source " << s << " plays no part";
    }
}

TEST(Discovery, NoTrebleOrBassDisablesThoseStripsAndLeavesAvailabilityOff)
{
    Opened m(VirtualMixer::speakers(3));
    m.pass({.ReverseTrebBassLogic = false, .ShowTrebBass = true});
    EXPECT_EQ(m.mixer.row(4).VolumeControlID, 0);
    EXPECT_EQ(m.mixer.row(5).VolumeControlID, 0);
    EXPECT_FALSE(m.strips.slider[4]);
    EXPECT_FALSE(m.strips.slider[5]);
    EXPECT_FALSE(m.mixer.trebBassAvailable());
}

TEST(Discovery, MasterWithoutMuteDisablesItsBoxAndMarkerFromTheFirstPass)
{
    auto d = VirtualMixer::speakers(1);
    auto& controls = d.destinations[0].controls;
    std::erase_if(controls, [](const auto& c) { return c.type == VirtualMixer::Mute; });
    Opened m(std::move(d));
    m.pass();
    EXPECT_FALSE(m.strips.muteBox[0]);
    EXPECT_FALSE(m.strips.marker[0]);
    EXPECT_EQ(m.mixer.row(0).MuteValue, 0);
    EXPECT_TRUE(m.strips.slider[0]);
}

TEST(Discovery, TwoChannelSourceTakesTheLeftChannelOnly)
{
    Opened m(VirtualMixer::speakers(1));
    m.backend.setValues(m.backend.controlId("Wave", VirtualMixer::Volume), {65535, 0});
    m.pass();
    EXPECT_EQ(m.mixer.row(1).Volume, 0);
    EXPECT_EQ(m.mixer.row(1).Channels, 2);
}

TEST(Discovery, ReverseTrebBassLogicKeepsTheMixerValue)
{
    struct Case
    {
        bool reverse;
        std::int32_t expected;
    };
    for (Case c : {Case{true, 0}, Case{false, 65535}}) {
        Opened m(VirtualMixer::speakers(0, true, true));
        m.backend.setValues(m.backend.controlId("Volume Control", VirtualMixer::Treble), {0, 0});
        m.pass({.ReverseTrebBassLogic = c.reverse, .ShowTrebBass = true});
        EXPECT_EQ(m.mixer.row(1).Volume, c.expected) << c.reverse;
        EXPECT_TRUE(m.mixer.trebBassAvailable());
        EXPECT_TRUE(m.strips.slider[1]);
        EXPECT_FALSE(m.strips.marker[1]);
        EXPECT_TRUE(m.strips.buttonFace[2]);
    }
}

TEST(Discovery, ShowTrebBassOffDisablesToneStripsAndReenableBringsThemBack)
{
    Opened m(VirtualMixer::speakers(0, true, true));
    m.pass();
    EXPECT_FALSE(m.strips.slider[1]);
    EXPECT_FALSE(m.strips.slider[2]);
    m.pass({.ReverseTrebBassLogic = false, .ShowTrebBass = true});
    EXPECT_FALSE(m.strips.slider[1]) << "showing them again takes the command's re-enable";
    m.mixer.reenableTrebBass();
    m.pass({.ReverseTrebBassLogic = false, .ShowTrebBass = true});
    EXPECT_TRUE(m.strips.slider[1]);
    EXPECT_TRUE(m.strips.slider[2]);
    EXPECT_FALSE(m.mixer.reenableTrebBassPending());
}

TEST(Discovery, DeviceNameOfThirtyOneCharacters)
{
    auto d = VirtualMixer::speakers(0);
    d.deviceName = std::string(31, 'x');
    Opened m(std::move(d));
    EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), QString(31, 'x'));
}

TEST(Discovery, LaterPassKeepsNamesAndFirstPassOnlyEffects)
{
    Opened m(VirtualMixer::speakers(2));
    auto& midi = m.backend.description().destinations[0].sources[1];
    const auto controls = midi.controls;
    midi.controls.clear(); // MIDI loses its controls
    m.pass();
    EXPECT_FALSE(m.strips.slider[2]);
    EXPECT_FALSE(m.strips.muteBox[2]);
    m.backend.description().destinations[0].sources[0].name = "Renamed";
    midi.controls = controls;
    m.pass();
    EXPECT_EQ(m.strips.name[1], "Wave");
    EXPECT_FALSE(m.strips.slider[2]) << "what the first pass took away, a later pass leaves as it is";
    EXPECT_FALSE(m.strips.muteBox[2]);
    EXPECT_NE(m.mixer.row(2).VolumeControlID, 0) << "the values are read on every pass";
    m.mixer.forgetLines();
    m.pass();
    EXPECT_EQ(m.strips.name[1], "Renamed") << "a new line set is named anew";
    EXPECT_TRUE(m.strips.slider[2]);
    EXPECT_TRUE(m.strips.muteBox[2]);
}

TEST(Discovery, MissingMasterVolumeDisablesItsSliderOnEveryPass)
{
    Opened m(VirtualMixer::speakers(1));
    m.pass();
    EXPECT_TRUE(m.strips.slider[0]);
    std::erase_if(m.backend.description().destinations[0].controls,
                  [](const auto& c) { return c.type == VirtualMixer::Volume; });
    m.pass();
    EXPECT_FALSE(m.strips.slider[0]);
}

TEST(Discovery, NoSpeakersDestinationBuildsNoTableAndShowsNoStrip)
{
    auto d = VirtualMixer::speakers(2);
    d.destinations[0].speakers = false;
    Opened m(std::move(d));
    m.pass();
    EXPECT_EQ(m.mixer.sourceCount(), 0);
    EXPECT_EQ(m.mixer.discovery().table.size(), 3u);
    EXPECT_FALSE(m.strips.slider[0]);
    EXPECT_FALSE(m.strips.onOff) << "no master, no special control";
    m.pass();
    EXPECT_TRUE(m.mixer.discoveryDone());
}

TEST(Discovery, AMasterThatAppearsLaterBringsWhatItHasOnceTheLinesAreFoundAnew)
{
    for (bool hasOnOff : {false, true}) {
        auto d = VirtualMixer::speakers(1, false, false, hasOnOff);
        d.destinations[0].speakers = false;
        Opened m(std::move(d));
        m.pass();
        m.backend.description().destinations[0].speakers = true;
        m.mixer.forgetLines();
        m.pass();
        EXPECT_EQ(m.strips.onOff, hasOnOff);
        EXPECT_EQ(m.mixer.row(0).OnOffControlID != 0, hasOnOff);
        EXPECT_EQ(m.strips.name[0], "Volume Control");
        EXPECT_TRUE(m.strips.slider[0]);
    }
}

TEST(Discovery, ZeroChannelLineIsReadWithoutOverrun)
{
    auto d = VirtualMixer::speakers(1);
    d.destinations[0].sources[0].channels = 0;
    Opened m(std::move(d));
    m.pass();
    EXPECT_EQ(m.mixer.row(1).Channels, 0);
}

TEST(Discovery, StartupChecksReportTheirMessage)
{
    struct Case
    {
        VirtualMixer::Description d;
        const char* text;
    };
    auto none = VirtualMixer::speakers(0);
    none.numDevs = 0;
    auto open = VirtualMixer::speakers(0);
    open.openFails = true;
    auto caps = VirtualMixer::speakers(0);
    caps.capsFails = true;
    for (auto& c : {Case{none, MixerDevice::kNoMixerText}, Case{open, MixerDevice::kOpenFailedText},
                    Case{caps, MixerDevice::kCapsFailedText}}) {
        VirtualMixer backend(c.d);
        MixerDevice mixer(&backend);
        QString shown;
        mixer.showError = [&](const std::string& t) { shown = QString::fromStdString(t); };
        const bool ok = mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps();
        EXPECT_FALSE(ok);
        EXPECT_EQ(shown, QString::fromUtf8(c.text));
    }
}
