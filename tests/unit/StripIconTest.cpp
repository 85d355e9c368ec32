#include "session/StripIcon.h"

#include <gtest/gtest.h>

TEST(StripIcon, NamesPickTheirIconByThreeLettersCaseBlind)
{
    const std::pair<const char*, int> cases[] = {
        {"Volume Control", 0},
        {"Master", 0},
        {"mains", 0},
        {"Wave", 1},
        {"MIDI", 2},
        {"syNth", 2},
        {"cd", 3},
        {"Cd x", 3},
        {"CD Audio", 3},
        {"CDROM", 15},
        {"C", 15},
        {"Line In", 4},
        {"Microphone", 5},
        {"PC", 6},
        {"pc Speaker", 6},
        {"PCM", 15},
        {"Internal", 6},
        {"Voice", 7},
        {"Dictation", 8},
        {"Speaker", 9},
        {"Aux", 10},
        {"Modem", 11},
        {"Video", 12},
        {"Vo", 15},
        {"", 15},
        {"Phone", 15},
        {"---", 15},
    };
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(StripIcon::ChooseStripIcon(1, 4, QString::fromLatin1(name)), icon) << name;
}

TEST(StripIcon, TrebleAndBassGoByPositionWhateverTheirName)
{
    EXPECT_EQ(StripIcon::ChooseStripIcon(5, 4, QStringLiteral("Volume")), StripIcon::kTreble);
    EXPECT_EQ(StripIcon::ChooseStripIcon(6, 4, QStringLiteral("Treble")), StripIcon::kBass);
    EXPECT_EQ(StripIcon::ChooseStripIcon(1, 0, QStringLiteral("Aigus")), StripIcon::kTreble);
    EXPECT_EQ(StripIcon::ChooseStripIcon(2, 0, QStringLiteral("Bass")), StripIcon::kBass);
    EXPECT_EQ(StripIcon::ChooseStripIcon(0, 0, QStringLiteral("Master")), 0);
}

// A sound server's master is its output device, named by a description the letter rule does not know;
// the streams keep the letter rule, and so does a card's master.
TEST(StripIcon, TheMasterOfASoundServerShowsTheSpeakers)
{
    const QString description = QStringLiteral("Built-in Audio Analog Stereo");
    EXPECT_EQ(StripIcon::ChooseStripIcon(0, 2, description, true), StripIcon::kSpeakers);
    EXPECT_EQ(StripIcon::ChooseStripIcon(0, 2, description, false), StripIcon::kOther);
    EXPECT_EQ(StripIcon::ChooseStripIcon(0, 2, QStringLiteral("Speaker"), false), 9);
    EXPECT_EQ(StripIcon::ChooseStripIcon(0, 2, QStringLiteral("Headphone"), false), StripIcon::kOther);
    EXPECT_EQ(StripIcon::ChooseStripIcon(1, 2, QStringLiteral("Firefox"), true), StripIcon::kOther);
    EXPECT_EQ(StripIcon::ChooseStripIcon(2, 2, QStringLiteral("Microphone test"), true), 5);
}
