#include "mixer/AlsaLayout.h"
#include "mixer/AlsaScale.h"
#include "mixer/AlsaSnapshot.h"
#include "mixer/MixerText.h"

#include <gtest/gtest.h>

namespace {

AlsaElement level(const std::string& name, bool withSwitch = true, int channels = 2)
{
    AlsaElement e{name, 0, true, withSwitch, 0, 31, std::vector<long>(channels, 0), {}, {}};
    if (withSwitch)
        e.switches.assign(channels, true);
    return e;
}

AlsaElement switchOnly(const std::string& name)
{
    return AlsaElement{name, 0, false, true, 0, 0, {}, {false}, {}};
}

AlsaElement capture(const std::string& name)
{
    AlsaElement e{name, 0, false, false, 0, 0, {}, {}, {}};
    e.capture = {true, true, 0, 31, {20, 20}, {true, false}};
    return e;
}

std::vector<std::string> names(const std::vector<AlsaElement>& elements, const std::vector<int>& indices)
{
    std::vector<std::string> out;
    for (int i : indices)
        out.push_back(elements[static_cast<std::size_t>(i)].name);
    return out;
}

} // namespace

TEST(AlsaScale, WhatIsReadBackWritesTheSameStep)
{
    for (auto [minimum, maximum] :
         {std::pair{0L, 1L}, std::pair{0L, 31L}, std::pair{0L, 255L}, std::pair{-10239L, 400L},
          std::pair{0L, 65535L}, std::pair{0L, 200000L}}) {
        EXPECT_EQ(alsaToMixerValue(minimum, minimum, maximum), 0u);
        EXPECT_EQ(alsaToMixerValue(maximum, minimum, maximum), 65535u);
        if (maximum - minimum <= 65535) {
            // Every step of the card has a value of its own.
            for (long x = minimum; x <= maximum; ++x)
                ASSERT_EQ(alsaFromMixerValue(alsaToMixerValue(x, minimum, maximum), minimum, maximum), x)
                    << minimum << ".." << maximum;
        } else {
            // Finer than the mixer scale: every mixer value comes back as itself.
            for (std::uint32_t v = 0; v <= 65535; ++v)
                ASSERT_EQ(alsaToMixerValue(alsaFromMixerValue(v, minimum, maximum), minimum, maximum), v)
                    << minimum << ".." << maximum;
        }
    }
}

TEST(AlsaScale, RoundsToTheNearestStepAndClamps)
{
    struct Case
    {
        std::uint32_t value;
        long expected;
    };
    // On 0..31 one step is 2114.03 of the mixer scale.
    for (Case c : {Case{0, 0}, Case{1056, 0}, Case{1058, 1}, Case{32767, 15}, Case{32768, 16},
                   Case{65535, 31}, Case{70000, 31}})
        EXPECT_EQ(alsaFromMixerValue(c.value, 0, 31), c.expected) << c.value;
    EXPECT_EQ(alsaToMixerValue(12, 0, 31), 25368u) << "12 × 65535 / 31 = 25368.39";
    EXPECT_EQ(alsaToMixerValue(40, 0, 31), 65535u);
    EXPECT_EQ(alsaToMixerValue(5, 5, 5), 0u) << "an empty range";
}

TEST(AlsaLayout, PartsOfTheCard)
{
    struct Case
    {
        const char* what;
        std::vector<AlsaElement> elements;
        std::string master;
        std::vector<std::string> sources;
        std::string treble, bass, onOff;
    };
    const Case cases[] = {
        {"Master is the destination wherever it is",
         {level("PCM"), level("Master"), level("Treble"), level("Bass"), switchOnly("Loudness"),
          switchOnly("3D"), level("CD")},
         "Master",
         {"PCM", "CD"},
         "Treble",
         "Bass",
         "Loudness"},
        {"without Master the first level is the destination",
         {switchOnly("IEC958"), level("Tone Control - Bass"), level("Speaker"), level("Headphone")},
         "Speaker",
         {"Headphone"},
         "",
         "Tone Control - Bass",
         "IEC958"},
        {"a tone control without a level is neither tone nor source",
         {level("Front"), switchOnly("Treble")},
         "Front",
         {},
         "",
         "",
         "Treble"},
    };
    for (const Case& c : cases) {
        const AlsaLayout plan = planAlsaLayout(c.elements);
        auto name = [&](int i) {
            return i < 0 ? std::string() : c.elements[static_cast<std::size_t>(i)].name;
        };
        EXPECT_EQ(name(plan.master), c.master) << c.what;
        EXPECT_EQ(names(c.elements, plan.sources), c.sources) << c.what;
        EXPECT_EQ(name(plan.treble), c.treble) << c.what;
        EXPECT_EQ(name(plan.bass), c.bass) << c.what;
        EXPECT_EQ(name(plan.onOff), c.onOff) << c.what;
    }
}

TEST(AlsaLayout, ACardWithoutAnyLevelHasNoDestination)
{
    AlsaIdTable ids;
    const AlsaSnapshot snapshot({switchOnly("Master"), switchOnly("PCM")}, ids);
    EXPECT_FALSE(snapshot.hasDestination());
    EXPECT_TRUE(snapshot.lines().empty());
}

TEST(AlsaLayout, IdsStayWhenElementsComeAndGo)
{
    AlsaIdTable ids;
    const AlsaSnapshot before({level("Master"), level("PCM"), level("CD")}, ids);
    const AlsaSnapshot after({level("Master"), level("CD")}, ids);
    ASSERT_EQ(after.lines().size(), 2u);
    EXPECT_EQ(after.lines()[1].id, before.lines()[2].id);
    EXPECT_EQ(after.elementOf(after.lines()[1].id), 1) << "the same line, now the second element";
    for (const auto& line : before.lines())
        EXPECT_NE(line.id, 0u);
}

TEST(AlsaLayout, DeviceNameIsCutToThirtyOneBytesOnACharacterBoundary)
{
    auto deviceName = [](const std::string& name) { return cutUtf8(name, MixerText::kDeviceNameBytes); };
    EXPECT_EQ(deviceName(std::string(40, 'x')), std::string(31, 'x'));
    EXPECT_EQ(deviceName("HDA Intel PCH"), "HDA Intel PCH");
    // 30 ASCII bytes and a two-byte "é": the "é" would end at byte 32, so it goes.
    EXPECT_EQ(deviceName(std::string(30, 'x') + "\xC3\xA9"), std::string(30, 'x'));
}

TEST(AlsaLayout, CaptureElseTheFirstCaptureLevelIsTheInput)
{
    struct Case
    {
        std::vector<AlsaElement> elements;
        std::string input;
        std::size_t sources; // a capture level is no playback source
    };
    const Case cases[] = {
        {{level("Master"), capture("Mic"), capture("Capture")}, "Capture", 0},
        {{level("Master"), capture("Line Capture"), capture("Mic")}, "Line Capture", 0},
        {{level("Master"), level("Mic")}, "", 1},
    };
    for (const Case& c : cases) {
        const AlsaLayout plan = planAlsaLayout(c.elements);
        EXPECT_EQ(plan.input < 0 ? std::string() : c.elements[static_cast<std::size_t>(plan.input)].name,
                  c.input);
        EXPECT_EQ(plan.sources.size(), c.sources) << c.input;
    }
    // An element that also plays keeps its playback line and has an input line of its own.
    std::vector<AlsaElement> both = {level("Master"), level("Mic")};
    both[1].capture = capture("Mic").capture;
    AlsaIdTable ids;
    const AlsaSnapshot snapshot(both, ids);
    std::vector<LineKind> kinds;
    std::vector<std::uint32_t> lineIds;
    for (const MixerLine& l : snapshot.lines()) {
        kinds.push_back(l.kind);
        lineIds.push_back(l.id);
    }
    EXPECT_EQ(kinds, (std::vector<LineKind>{LineKind::Master, LineKind::CardSource, LineKind::Input}));
    EXPECT_NE(lineIds[1], lineIds[2]);
    const MixerLine& input = snapshot.lines().back();
    EXPECT_TRUE(input.hasMute);
    EXPECT_FALSE(input.muted) << "the first channel's switch decides";
}
