#include "session/ProfileLineMap.h"
#include "FakeToolHost.h"
#include "core/ProfileLineNames.h"
#include "session/ProfileActions.h"
#include "session/ProfileString.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Entries = std::vector<std::optional<int>>;
constexpr std::nullopt_t keep = std::nullopt;
} // namespace

TEST(ProfileLineMap, StreamsTakeTheEntryOfTheirNameWhereverTheyStand)
{
    const QString master = QStringLiteral("Built-in Audio Analog Stereo");
    const struct
    {
        const char* label;
        QStringList saved;
        QStringList current;
        Entries entries; // per strip 0..m+2
    } cases[] = {
        {"the same streams", {master, "Firefox", "mpv"}, {master, "Firefox", "mpv"}, {0, 1, 2, 3, 4}},
        {"reordered", {master, "Firefox", "mpv"}, {master, "mpv", "Firefox"}, {0, 2, 1, 3, 4}},
        {"one started first",
         {master, "Firefox", "mpv"},
         {master, "Music", "Firefox", "mpv"},
         {0, keep, 1, 2, 3, 4}},
        {"one gone", {master, "Firefox", "mpv"}, {master, "mpv"}, {0, 2, 3, 4}},
        {"all new", {master, "Firefox"}, {master, "A", "B"}, {0, keep, keep, 2, 3}},
        {"same names in order",
         {master, "Game", "Game", "Talk"},
         {master, "Talk", "Game", "Game", "Game"},
         {0, 3, 1, 2, keep, 4, 5}},
        {"another output", {master, "Firefox"}, {"USB Headset", "Firefox"}, {0, 1, 2, 3}},
        {"no streams now", {master, "Firefox"}, {master}, {0, 2, 3}},
        {"no streams then", {master}, {master, "Firefox"}, {0, keep, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapProfileEntries(c.saved, c.current), c.entries) << c.label;
}

TEST(ProfileLineMap, TheNamesFileKeepsEachSlotsRecordAndSkipsWhatItCannotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kProfileLineNamesFile));
    ProfileLineRecords records;
    records[2] = ProfileLineNames{QStringLiteral("Two•·050·0"),
                                  {QStringLiteral("Master"), QStringLiteral("Ünïcode, \"quoted\"\n")}};
    records[9] = ProfileLineNames{QStringLiteral("Nine•"), {QStringLiteral("Master")}};
    ASSERT_TRUE(SaveProfileLineNames(path, records));
    EXPECT_EQ(LoadProfileLineNames(path), records);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"slots":[{"slot":12,"profile":"x","lines":[]},{"slot":3,"lines":["a"]},)"
               R"({"slot":4,"profile":"Four","lines":["M","S"]}]})");
    file.close();
    ProfileLineRecords four;
    four[4] = ProfileLineNames{QStringLiteral("Four"), {QStringLiteral("M"), QStringLiteral("S")}};
    EXPECT_EQ(LoadProfileLineNames(path), four);

    EXPECT_TRUE(SaveProfileLineNames(path, {}));
    EXPECT_FALSE(QFile::exists(path)) << "no record, no file";
    EXPECT_EQ(LoadProfileLineNames(path), ProfileLineRecords{});
}

// Saved with two streams; applied after a third started first, which then stands at strip 1.
TEST(ProfileLineMap, ApplyFollowsTheStreamsByNameAndLeavesANewOneAlone)
{
    FakeToolHost host;
    host.streams = true;
    host.sources = 2;
    host.trebBass = false;
    host.names = {QStringLiteral("Speakers"), QStringLiteral("Firefox"), QStringLiteral("mpv")};
    host.setSliderValue(0, sliderForLevel(90));
    host.setSliderValue(1, sliderForLevel(40));
    host.setSliderValue(2, sliderForLevel(60));
    host.setMuteBox(2, true);
    SaveProfile(host, 5, QStringLiteral("Evening"));
    ASSERT_TRUE(host.lines[5]);
    EXPECT_EQ(host.lines[5]->profile, host.s.ProfileSlots[5]);

    host.sources = 3;
    host.names = {QStringLiteral("Speakers"), QStringLiteral("Music"), QStringLiteral("Firefox"),
                  QStringLiteral("mpv")};
    host.slider = {};
    host.mute = {};
    host.setSliderValue(1, sliderForLevel(75));
    host.setMuteBox(1, true);
    ASSERT_TRUE(ApplyProfile(host, 5));
    EXPECT_EQ(host.sliderValue(0), sliderForLevel(90));
    EXPECT_EQ(host.sliderValue(1), sliderForLevel(75)) << "the new stream keeps its level";
    EXPECT_TRUE(host.muteBox(1)) << "and its mute";
    EXPECT_EQ(host.sliderValue(2), sliderForLevel(40));
    EXPECT_EQ(host.sliderValue(3), sliderForLevel(60));
    EXPECT_TRUE(host.muteBox(3));
}

TEST(ProfileLineMap, WithoutAFittingRecordOrOnFixedLinesTheSlotAppliesByPosition)
{
    const QString profile = formatProfile(QStringLiteral("P"), {{90, false}, {40, false}, {60, false}});
    const struct
    {
        const char* label;
        bool streams;
        std::optional<ProfileLineNames> record;
    } cases[] = {
        {"no record", true, std::nullopt},
        {"a record of another string", true, ProfileLineNames{QStringLiteral("P•"), {"S", "B", "A"}}},
        {"fixed lines", false, ProfileLineNames{profile, {"S", "B", "A"}}},
    };
    for (const auto& c : cases) {
        FakeToolHost host;
        host.streams = c.streams;
        host.sources = 2;
        host.names = {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("B")};
        host.s.ProfileSlots[1] = profile;
        host.lines[1] = c.record;
        ApplyProfile(host, 1);
        EXPECT_EQ(host.sliderValue(1), sliderForLevel(40)) << c.label;
        EXPECT_EQ(host.sliderValue(2), sliderForLevel(60)) << c.label;
    }
}
