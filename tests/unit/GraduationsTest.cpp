#include "window/Graduations.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> shadowRows(const Graduations::Marks& m)
{
    std::vector<int> v;
    for (const Graduations::Mark& k : m.drawn)
        v.push_back(k.shadowRow);
    return v;
}

std::vector<int> lightRows(const Graduations::Marks& m)
{
    std::vector<int> v;
    for (const Graduations::Mark& k : m.drawn)
        v.push_back(k.lightRow);
    return v;
}

} // namespace

TEST(Graduations, RowsForAFullHeightWindow)
{
    const Graduations::Marks m = Graduations::marks(72);
    EXPECT_EQ(m.counted, 12);
    EXPECT_EQ(shadowRows(m), (std::vector<int>{36, 42, 48, 54, 60, 67, 73, 79, 85, 91, 97}));
    EXPECT_EQ(lightRows(m), (std::vector<int>{37, 43, 49, 55, 61, 68, 74, 80, 86, 92, 98}));
}

TEST(Graduations, SmallestViewportCrowdsTheMarksIntoFourRows)
{
    const Graduations::Marks m = Graduations::marks(12);
    EXPECT_EQ(m.counted, 60);
    EXPECT_EQ(shadowRows(m), (std::vector<int>{36, 36, 36, 36, 36, 37, 37, 37, 37, 37, 38}));
    EXPECT_EQ(lightRows(m), (std::vector<int>{37, 37, 37, 37, 37, 38, 38, 38, 38, 38, 39}));
}

TEST(Graduations, NoMarksBelowATwelvePixelViewport)
{
    const Graduations::Marks m = Graduations::marks(11);
    EXPECT_EQ(m.counted, 0);
    EXPECT_TRUE(m.drawn.empty());
}

TEST(Graduations, ExtentSpansThePlacedStripsOrTheShownOne)
{
    using StripLayout::computeLayout;
    const Graduations::Extent normal =
        Graduations::extent(computeLayout({.sw = 147, .sh = 116, .lastStrip = 5}));
    EXPECT_EQ(normal.x1, 5);
    EXPECT_EQ(normal.x2, 141);
    const Graduations::Extent single = Graduations::extent(
        computeLayout({.sw = 43, .sh = 116, .lastStrip = 5, .selectedSlider = 3, .singleSliderMode = true}));
    EXPECT_EQ(single.x1, 6);
    EXPECT_EQ(single.x2, 37);
}
