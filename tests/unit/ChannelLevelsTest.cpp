#include "mixer/ChannelLevels.h"
#include "mixer/MixerDevice.h"
#include "mixer/ValueScale.h"
#include "mixer/VirtualMixer.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t percent(int p)
{
    return static_cast<std::uint32_t>((65535LL * p + 50) / 100);
}

} // namespace

TEST(ChannelLevels, TheLouderChannelTakesTheLevelAndTheOtherKeepsItsProportion)
{
    struct Case
    {
        std::vector<std::uint32_t> channels;
        std::uint32_t level;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {{percent(20), percent(60)}, percent(50), {10923, percent(50)}}, // 20/60 to 50: 16.67/50
        {{percent(50), percent(50)}, percent(40), {percent(40), percent(40)}},
        {{0, 0}, percent(30), {percent(30), percent(30)}}, // silent: both take the level
        {{65535, 0}, 1000, {1000, 0}},
        {{65535, 65535, 32768, 0, 65535, 65535}, 0, {0, 0, 0, 0, 0, 0}},
        {{40000}, 65535, {65535}},
        {{}, 5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelLevels::scaledTo(c.channels, c.level), c.expected) << c.level;
        if (!c.channels.empty()) {
            EXPECT_EQ(ChannelLevels::loudest(ChannelLevels::scaledTo(c.channels, c.level)), c.level);
        }
    }
}

namespace {

struct Device
{
    VirtualMixer backend{VirtualMixer::speakers(1, true)};
    MixerDevice mixer{&backend};
    std::uint32_t wave = backend.controlId("Wave", VirtualMixer::Volume);

    Device()
    {
        mixer.CheckMixerDevices();
        mixer.OpenMixerDevice();
        mixer.ReadDeviceCaps();
    }
    const Discovery& pass() { return mixer.DiscoverChannels({}); }
};

} // namespace

TEST(WritePath, ALineShowsItsLouderChannelAndAStepKeepsItsBalance)
{
    struct Case
    {
        std::vector<std::uint32_t> before;
        int shownPercent;
        int stepTo; // percent
        std::vector<std::uint32_t> after;
    };
    const Case cases[] = {
        {{percent(20), percent(60)}, 60, 50, {10923, percent(50)}},
        {{percent(60), percent(20)}, 60, 50, {percent(50), 10923}},
        {{percent(50), percent(50)}, 50, 40, {percent(40), percent(40)}},
        // Above full level the server reads as full level; moving the line sets it from the slider.
        {{65535, 65535}, 100, 80, {percent(80), percent(80)}},
    };
    for (const Case& c : cases) {
        Device d;
        d.backend.setValues(d.wave, c.before);
        d.pass();
        EXPECT_EQ(ValueScale::readoutPercent(d.mixer.row(1).Volume), c.shownPercent);
        EXPECT_TRUE(d.backend.writes().empty()) << "a pass only reads";
        d.mixer.WriteVolume(1, ValueScale::positionFromPercent(c.stepTo), false);
        ASSERT_EQ(d.backend.writes().size(), 1u);
        const std::vector<std::uint32_t> sent = d.backend.values(d.wave);
        ASSERT_EQ(sent.size(), 2u);
        for (std::size_t ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(static_cast<int>(sent[ch]), static_cast<int>(c.after[ch]), 655)
                << c.stepTo << " " << ch;
        EXPECT_EQ(ValueScale::readoutPercent(d.mixer.row(1).Volume), c.stepTo)
            << "staged until the next pass";
        d.pass();
        EXPECT_EQ(ValueScale::readoutPercent(d.mixer.row(1).Volume), c.stepTo);
    }
}

TEST(WritePath, EachWriteSendsOnlyToTheControlItNames)
{
    Device d;
    d.pass();
    d.mixer.WriteMute(1, true);
    d.mixer.WriteVolume(2, 0, false); // treble: both channels at the level, no balance to keep
    d.mixer.WriteOnOff(true);         // no on/off control: nothing is sent
    const auto& w = d.backend.writes();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].controlId, d.backend.controlId("Wave", VirtualMixer::Mute));
    EXPECT_EQ(w[0].values, std::vector<std::uint32_t>{1});
    EXPECT_EQ(w[1].controlId, d.backend.controlId("Volume Control", VirtualMixer::Treble));
    EXPECT_EQ(w[1].values, (std::vector<std::uint32_t>{65535, 65535}));
    EXPECT_EQ(d.mixer.row(0).OnOffValue, 1) << "kept in the row until the next pass";
}

// A drag or a series of steps that passes through silence, or through levels where the rounding of the
// quieter channel swamps it, comes back to the balance it started from.
TEST(WritePath, ASeriesOfWritesKeepsTheBalanceItStartedFromThroughZero)
{
    struct Case
    {
        const char* what;
        std::vector<int> positions; // slider positions written in turn, a pass after each
        bool passes;
    };
    std::vector<int> drag;
    for (int p = 0; p <= 65535; p += 4096)
        drag.push_back(p);
    drag.push_back(65535);
    for (int p = 65535; p > 0; p -= 4096)
        drag.push_back(p);
    drag.push_back(0);
    std::vector<int> steps;
    for (int percent = 99; percent >= 1; --percent)
        steps.push_back(ValueScale::positionFromPercent(percent));
    for (int percent = 2; percent <= 100; ++percent)
        steps.push_back(ValueScale::positionFromPercent(percent));
    steps.push_back(0);
    const Case cases[] = {
        {"dragged to the bottom and back up", drag, true},
        {"stepped down to 1 % and back up", steps, true},
        {"to the bottom and back with no pass between", {65535, 0}, false},
    };
    for (const Case& c : cases) {
        Device d;
        d.backend.setValues(d.wave, {65535, 32768});
        d.pass();
        for (int position : c.positions) {
            d.mixer.WriteVolume(1, position, false);
            if (c.passes)
                d.pass();
        }
        EXPECT_EQ(d.backend.values(d.wave), (std::vector<std::uint32_t>{65535, 32768})) << c.what;
    }
}

TEST(WritePath, ABalanceSetElsewhereStartsANewSeries)
{
    struct Case
    {
        std::vector<std::uint32_t> outside; // set by another program between the user's writes
        std::vector<std::uint32_t> after;   // after the user's next write to full level
    };
    for (const Case& c : {Case{{10000, 40000}, {16384, 65535}},
                          Case{{0, 0}, {65535, 32768}}}) { // silent: the ratio last known stays
        Device d;
        d.backend.setValues(d.wave, {65535, 32768});
        d.pass();
        d.mixer.WriteVolume(1, ValueScale::positionFromPercent(50), false);
        d.pass();
        d.backend.setValues(d.wave, c.outside);
        d.pass();
        d.mixer.WriteVolume(1, 0, false);
        EXPECT_EQ(d.backend.values(d.wave), c.after) << c.outside[0];
    }
}

// Without a pass between them, the second write starts from what the first one wrote.
TEST(WritePath, TwoWritesInARowStartFromWhatTheFirstWrote)
{
    Device d;
    d.backend.setValues(d.wave, {percent(60), percent(20)});
    d.pass();
    d.mixer.WriteVolume(1, ValueScale::positionFromPercent(30), false);
    const std::vector<std::uint32_t> first = d.backend.values(d.wave);
    d.mixer.WriteVolume(1, ValueScale::positionFromPercent(90), false);
    const auto& w = d.backend.writes();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].values, first);
    ASSERT_EQ(w[1].values.size(), 2u);
    EXPECT_EQ(w[1].values[0], 65535u - ValueScale::positionFromPercent(90));
    EXPECT_NEAR(static_cast<int>(w[1].values[1]), static_cast<int>(w[1].values[0] / 3), 1) << "still 3:1";
    EXPECT_EQ(d.mixer.row(1).ChannelValues, w[1].values) << "staged until the next pass";
    EXPECT_EQ(ValueScale::readoutPercent(d.mixer.row(1).Volume), 90);
}
