#include "mixer/ValueScale.h"

#include <gtest/gtest.h>

TEST(ValueScale, ReadoutEdges)
{
    const std::pair<int, const char*> cases[] = {
        {0, "100"}, {654, "100"}, {655, "99"}, {65499, "1"}, {65500, "0"}, {65535, "0"},
    };
    for (const auto& [position, text] : cases)
        EXPECT_EQ(ValueScale::readoutText(position), text) << position;
}

TEST(ValueScale, EveryPercentReadsBack)
{
    EXPECT_EQ(ValueScale::positionFromPercent(100), 35);
    EXPECT_EQ(ValueScale::positionFromPercent(0), 65535);
    for (int p = 0; p <= 100; ++p)
        EXPECT_EQ(ValueScale::readoutPercent(ValueScale::positionFromPercent(p)), p) << p;
}

TEST(ValueScale, MixerValueIsInvertedExceptReversedTrebleAndBass)
{
    struct Case
    {
        int strip, position;
        bool reverse;
        int value;
    };
    // Four sources: strips 5 and 6 are treble and bass.
    const Case cases[] = {
        {0, 0, false, 65535}, {0, 0, true, 65535}, {4, 100, true, 65435},  {5, 0, false, 65535},
        {5, 0, true, 0},      {6, 100, true, 100}, {6, 100, false, 65435},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueScale::mixerValue(c.strip, 4, c.position, c.reverse), c.value)
            << c.strip << " " << c.position << " " << c.reverse;
}
