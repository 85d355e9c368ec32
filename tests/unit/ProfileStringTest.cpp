#include "session/ProfileString.h"
#include "FakeToolHost.h"
#include "session/ProfileActions.h"

#include <gtest/gtest.h>

namespace {
const QString kBullet{QChar(kProfileBullet)};
const QString kDot{QChar(kProfileDot)};
} // namespace

TEST(ProfileString, EveryLevelComesBackThroughSaveAndApply)
{
    FakeToolHost host;
    host.sources = 0; // strips 0..2
    for (int level = 0; level <= 100; ++level) {
        host.setSliderValue(1, sliderForLevel(level));
        host.setMuteBox(1, level % 2 == 1);
        SaveProfile(host, 3, QStringLiteral("Levels"));
        host.setSliderValue(1, 12345);
        host.setMuteBox(1, false);
        ApplyProfile(host, 3);
        EXPECT_EQ(host.readoutCaption(1), QString::number(level));
        EXPECT_EQ(host.sliderValue(1), 65535 - 655 * level);
        EXPECT_EQ(host.muteBox(1), level % 2 == 1);
    }
}

TEST(ProfileString, SavedFormatHasOneEntryPerStrip)
{
    FakeToolHost host;
    host.sources = 2;
    host.setSliderValue(0, sliderForLevel(100));
    host.setMuteBox(0, true);
    host.setSliderValue(2, sliderForLevel(7));
    SaveProfile(host, 1, QStringLiteral("Mine"));
    EXPECT_EQ(host.s.ProfileSlots[1], QStringLiteral("Mine") + kBullet + kDot + "100" + kDot + "1" + kDot +
                                          "000" + kDot + "0" + kDot + "007" + kDot + "0" + kDot + "000" +
                                          kDot + "0" + kDot + "000" + kDot + "0");
}

TEST(ProfileString, SaveTakesTheMuteDigitFromTheRowNotTheBox)
{
    FakeToolHost host;
    host.sources = 2;
    host.mute[1] = true;    // a box the refresh no longer reaches, over a row that reads sounding
    host.muteValues[3] = 1; // a row muted from outside, under a box left unchecked
    SaveProfile(host, 8, QStringLiteral("Rows"));
    EXPECT_FALSE(profileEntry(host.s.ProfileSlots[8], 1).muted);
    EXPECT_TRUE(profileEntry(host.s.ProfileSlots[8], 3).muted);
}

TEST(ProfileString, ShortProfileLeavesTheNewStripsAtZeroNotMuted)
{
    FakeToolHost host;
    host.sources = 2;
    for (int i = 0; i <= 4; ++i) {
        host.setSliderValue(i, sliderForLevel(50 + i));
        host.setMuteBox(i, true);
    }
    SaveProfile(host, 2, QStringLiteral("Two sources"));
    host.sources = 4;
    host.mute.fill(true);
    host.slider.fill(0);
    ApplyProfile(host, 2);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(host.sliderValue(i), sliderForLevel(50 + i)) << i;
        EXPECT_TRUE(host.muteBox(i)) << i;
    }
    for (int i = 5; i <= 6; ++i) {
        EXPECT_EQ(host.sliderValue(i), 65535) << i;
        EXPECT_FALSE(host.muteBox(i)) << i;
    }
    EXPECT_EQ(host.sliderValue(7), 0) << "strips past SourceCount + 2 are left alone";
}

TEST(ProfileString, NamesAreCleanedAtSave)
{
    struct Case
    {
        QString typed;
        int slot;
        QString stored;
    };
    const std::vector<Case> cases{
        {"", 0, "Default Profile"},
        {" ", 0, "Default Profile"},
        {"", 4, "User Profile 4"},
        {" ", 4, "User Profile 4"},
        {"2nd", 1, "_2nd"},
        {QString(36, u'a'), 1, QString(35, u'a')},
        {"9" + QString(40, u'b'), 1, "_9" + QString(33, u'b')},
        {"  two blanks", 1, "  two blanks"},
        {"a,b:c\"d;e|f\\g^h&i", 1, "abcdefghi"},
        {QStringLiteral("x\u00B7y\u2022z"), 1, "xyz"},
        {"line\r\nbreak\ttab", 1, "linebreaktab"},
        {",,,", 5, "User Profile 5"},
        {":1", 1, "_1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanProfileName(c.typed, c.slot), c.stored) << c.typed.toStdString();
}

TEST(ProfileString, SavedStringSurvivesPastedForbiddenCharacters)
{
    FakeToolHost host;
    const QString stored = SaveProfile(host, 6, QStringLiteral("a,\"b\"\r\nc\u2022d\u00B7e"));
    EXPECT_EQ(stored, QStringLiteral("abcde"));
    const QString slot = host.s.ProfileSlots[6];
    EXPECT_EQ(slot.count(QChar(kProfileBullet)), 1);
    for (QChar c : QStringLiteral(",\"\r\n"))
        EXPECT_FALSE(slot.contains(c));
    EXPECT_EQ(profileName(slot), QStringLiteral("abcde"));
}

TEST(ProfileString, KeyFilterTable)
{
    struct Case
    {
        char16_t code;
        int length;
        NameKey result;
    };
    const std::vector<Case> cases{
        {u'a', 0, NameKey::Accept},           {u'a', 35, NameKey::Accept}, {u'a', 36, NameKey::Backspace},
        {u' ', 40, NameKey::Backspace},       {u',', 0, NameKey::Refuse},  {u':', 0, NameKey::Refuse},
        {u'"', 0, NameKey::Refuse},           {u'\r', 0, NameKey::Refuse}, {u'\n', 0, NameKey::Refuse},
        {u';', 36, NameKey::Refuse},          {u'|', 0, NameKey::Refuse},  {u'\\', 0, NameKey::Refuse},
        {u'^', 0, NameKey::Refuse},           {u'&', 0, NameKey::Refuse},  {kProfileDot, 0, NameKey::Refuse},
        {kProfileBullet, 0, NameKey::Refuse}, {u'2', 0, NameKey::Accept},  {u'\'', 0, NameKey::Accept},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterNameKey(c.code, c.length), c.result) << int(c.code) << " at " << c.length;
}

TEST(ProfileString, HandEditedStringsAreReadSafely)
{
    struct Case
    {
        QString profile;
        int strip;
        int level;
        bool muted;
    };
    const QString b = kBullet, d = kDot;
    const std::vector<Case> cases{
        {"No bullet" + d + "100" + d + "1", 0, 0, false},
        {"Big" + b + d + "250" + d + "1", 0, 100, true},
        {"Big" + b + d + "999" + d + "0", 0, 100, false},
        {"Junk" + b + d + "abc" + d + "x", 0, 0, false},
        {"Short" + b + d + "5", 0, 5, false},
        {"Blank" + b + d + " 42" + d + "2", 0, 42, false},
        {"Minus" + b + d + "-20" + d + "1", 0, 0, true},
        {"Second" + b + d + "010" + d + "0" + d + "020" + d + "1", 1, 20, true},
        {"Name" + b, 3, 0, false},
    };
    for (const Case& c : cases) {
        const ProfileEntry e = profileEntry(c.profile, c.strip);
        EXPECT_EQ(e.level, c.level) << c.profile.toStdString();
        EXPECT_EQ(e.muted, c.muted) << c.profile.toStdString();
    }
    EXPECT_EQ(profileName("No bullet" + d + "100"), "No bullet" + d + "100");
}

// A slot that still holds its shipped string was never saved: applying it would silence every line.
TEST(ProfileString, ANeverSavedSlotAppliesNothingASavedOneApplies)
{
    const QString zeros = [] {
        QString entries;
        for (int i = 0; i < 19; ++i)
            entries += kDot + "000" + kDot + "0";
        return entries;
    }();
    const struct
    {
        int slot;
        QString profile;
        bool applies;
    } cases[] = {
        {0, Settings::defaultProfileSlot(0), false},
        {7, Settings::defaultProfileSlot(7), false},
        {7, "User Profile 7" + kBullet + zeros.left(6 * 18), true}, // saved with 16 sources
        {7, "Silence" + kBullet + zeros, true},
        {0, "Default Profile" + kBullet + kDot + "000" + kDot + "0", true},
    };
    for (const auto& c : cases) {
        FakeToolHost host;
        host.sources = 16;
        host.slider.fill(0);
        host.mute.fill(true);
        host.s.ProfileSlots[c.slot] = c.profile;
        EXPECT_EQ(ApplyProfile(host, c.slot), c.applies) << c.profile.toStdString();
        for (int i = 0; i <= 18; ++i) {
            EXPECT_EQ(host.sliderValue(i), c.applies ? 65535 : 0) << c.profile.toStdString() << " " << i;
            EXPECT_EQ(host.muteBox(i), !c.applies) << c.profile.toStdString() << " " << i;
        }
    }
    EXPECT_EQ(profileName(Settings::defaultProfileSlot(7)), QStringLiteral("User Profile 7"));
}

TEST(ProfileString, StartProfileOnlyWhenAskedAndSaved)
{
    for (bool asked : {false, true}) {
        for (bool saved : {false, true}) {
            FakeToolHost host;
            host.s.StartWithDefaultProfile = asked;
            if (saved)
                host.s.ProfileSlots[0] = formatProfile(QStringLiteral("Start"), {{40, false}});
            host.slider.fill(0);
            ApplyStartProfile(host);
            EXPECT_EQ(host.commandChecked(Command::AudioProfiles), asked);
            EXPECT_EQ(host.sliderValue(0), asked && saved ? sliderForLevel(40) : 0) << asked << saved;
        }
    }
}
