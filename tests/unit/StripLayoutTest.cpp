#include "window/StripLayout.h"

#include <gtest/gtest.h>
#include <vector>

using namespace StripLayout;

namespace {

std::vector<int> lefts(const LayoutResult& r, int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(r.strips[i].left);
    return v;
}

} // namespace

TEST(StripLayout, WidthRulesDecideByModeAndWidth)
{
    struct Case
    {
        int sw, lastStrip;
        bool single;
        WidthAction action;
        int sw2;
    };
    const Case cases[] = {
        {100, 5, false, WidthAction::Widen, 147},     {147, 5, false, WidthAction::Widen, 147},
        {148, 5, false, WidthAction::None, 148},      {44, 5, false, WidthAction::Widen, 147},
        {43, 5, false, WidthAction::EnterSingle, 43}, {5, 5, false, WidthAction::EnterSingle, 43},
        {147, 5, true, WidthAction::LeaveSingle, 50}, {146, 5, true, WidthAction::None, 146},
        {44, 5, true, WidthAction::None, 44},         {43, 5, true, WidthAction::ClampSingle, 43},
        {2, 5, true, WidthAction::ClampSingle, 43},   {43, 0, true, WidthAction::LeaveSingle, 50},
    };
    for (const Case& c : cases) {
        const WidthDecision d = decideWidth(c.sw, c.lastStrip, c.single);
        EXPECT_EQ(d.action, c.action) << c.sw << " L " << c.lastStrip << " single " << c.single;
        EXPECT_EQ(d.sw, c.sw2) << c.sw << " L " << c.lastStrip << " single " << c.single;
    }
}

TEST(StripLayout, MinimumWidthMakesStripsTouchAfterATenPixelMargin)
{
    const LayoutResult r = computeLayout({.sw = 147, .sh = 116, .lastStrip = 5});
    EXPECT_EQ(r.step, 21.0f);
    EXPECT_EQ(lefts(r, 0, 5), (std::vector<int>{10, 31, 52, 73, 94, 115}));
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(r.strips[i].placed);
    EXPECT_FALSE(r.strips[6].moved);
    EXPECT_FALSE(r.selectorsVisible);
    EXPECT_EQ(r.titleWidth, 119);
    EXPECT_EQ(r.hideButtonLeft, 135);
}

TEST(StripLayout, EvenSpacingUsesAWholeStepAndLeavesTheSpareOnTheRight)
{
    const LayoutResult even =
        computeLayout({.sw = 200, .sh = 116, .lastStrip = 4, .spaceSlidersEvenly = true});
    const LayoutResult spread = computeLayout({.sw = 200, .sh = 116, .lastStrip = 4});
    EXPECT_EQ(even.step, 33.0f);
    EXPECT_EQ(lefts(even, 0, 4), (std::vector<int>{22, 55, 88, 121, 154}));
    EXPECT_FLOAT_EQ(spread.step, 200.0f / 6.0f);
    EXPECT_EQ(lefts(spread, 0, 4), (std::vector<int>{22, 56, 89, 122, 156}));
}

TEST(StripLayout, TheInputStripTakesTheSlotAfterTheSourcesAndOnlyWhenAskedFor)
{
    // Master, three sources, treble, bass.
    const LayoutResult plain = computeLayout({.sw = 200, .sh = 116, .lastStrip = 5});
    const LayoutResult none = computeLayout({.sw = 200, .sh = 116, .lastStrip = 5, .inputAfter = -1});
    EXPECT_EQ(lefts(none, 0, 5), lefts(plain, 0, 5));
    EXPECT_FALSE(none.input.placed);

    const LayoutResult with = computeLayout({.sw = 200, .sh = 116, .lastStrip = 5, .inputAfter = 3});
    EXPECT_FLOAT_EQ(with.step, 200.0f / 8.0f);
    ASSERT_TRUE(with.input.placed);
    EXPECT_EQ(lefts(with, 0, 3), (std::vector<int>{14, 39, 64, 89}));
    EXPECT_EQ(with.input.left, 114);
    EXPECT_EQ(lefts(with, 4, 5), (std::vector<int>{139, 164}));
    EXPECT_FALSE(
        computeLayout({.sw = 200, .sh = 116, .lastStrip = 5, .singleSliderMode = true, .inputAfter = 3})
            .input.placed);
}

TEST(StripLayout, SingleModeShowsTheSelectedStripBetweenTheArrows)
{
    const LayoutResult r =
        computeLayout({.sw = 43, .sh = 116, .lastStrip = 5, .selectedSlider = 3, .singleSliderMode = true});
    EXPECT_EQ(r.step, 22.0f);
    EXPECT_TRUE(r.strips[3].placed);
    EXPECT_EQ(r.strips[3].left, 11);
    for (int i : {0, 1, 2, 4, 5}) {
        EXPECT_TRUE(r.strips[i].moved);
        EXPECT_FALSE(r.strips[i].placed);
        EXPECT_EQ(r.strips[i].left, kOutOfView);
    }
    EXPECT_FALSE(r.strips[6].moved);
    EXPECT_TRUE(r.selectorsVisible);
    EXPECT_EQ(r.selectorLeft, (std::array<int, 2>{0, 33}));
}

TEST(StripLayout, HeightDecidesViewportSliderAndReadout)
{
    struct Case
    {
        int sh;
        bool clamp;
        bool shown;
        int viewport, slider, readout;
    };
    const Case cases[] = {
        {116, false, true, 72, 87, 96}, {56, false, true, 12, 27, 36}, {55, false, false, 11, 26, 35},
        {44, false, false, 0, 15, 24},  {43, true, false, -1, 14, 23}, {1, true, false, -1, 14, 23},
    };
    for (const Case& c : cases) {
        const LayoutResult r = computeLayout({.sw = 147, .sh = c.sh, .lastStrip = 5});
        EXPECT_EQ(r.clampHeight, c.clamp) << c.sh;
        EXPECT_EQ(r.sliderShown, c.shown) << c.sh;
        EXPECT_EQ(r.viewportHeight, c.viewport) << c.sh;
        EXPECT_EQ(r.sliderHeight, c.slider) << c.sh;
        EXPECT_EQ(r.readoutTop, c.readout) << c.sh;
    }
}

TEST(StripLayout, TinyMixerIsOneStripWithoutSliderIn43By43)
{
    // The width rules leave a client width of 43 in single slider mode.
    const LayoutResult r = computeLayout({.sw = 43, .sh = 2, .lastStrip = 5, .singleSliderMode = true});
    EXPECT_EQ(r.sw, 43);
    EXPECT_EQ(r.sh, 43);
    EXPECT_TRUE(r.clampHeight);
    EXPECT_FALSE(r.sliderShown);
    EXPECT_EQ(r.strips[0].left, 11);
    EXPECT_EQ(r.readoutTop, 23);
}

TEST(StripLayout, SelectorArrowsWrapRound)
{
    struct Case
    {
        int selected, lastStrip;
        bool forward;
        int next;
    };
    const Case cases[] = {
        {5, 5, true, 0},  {2, 5, true, 3}, {0, 5, false, 5},
        {3, 5, false, 2}, {0, 0, true, 0}, {0, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepSelector(c.selected, c.lastStrip, c.forward), c.next)
            << c.selected << " L " << c.lastStrip << " forward " << c.forward;
}

TEST(StripLayout, SizeCommandAlternatesPlayerSizesAndTheMarkNamesTheNextOne)
{
    const QString two = QStringLiteral("  (\u00D72)");
    const QString one = QStringLiteral("  (\u00D71)");
    QSize outer(460, 116);
    EXPECT_EQ(sizeMark(outer), one);
    const std::pair<QSize, QString> expected[] = {
        {QSize(275, 116), two}, {QSize(550, 232), one}, {QSize(275, 116), two}};
    for (const auto& [size, mark] : expected) {
        outer = nextPlayerSize(outer);
        EXPECT_EQ(outer, size);
        EXPECT_EQ(sizeMark(outer), mark);
    }
    EXPECT_EQ(sizeMark(QSize(275, 117)), one);
}
