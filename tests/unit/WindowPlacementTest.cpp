#include "core/WindowPlacement.h"
#include "tools/logic/ColourValue.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, TwipsAreSixteenBitAndRounded)
{
    struct Case
    {
        int pixels;
        double tpp;
        int twips;
    };
    const Case cases[] = {
        {100, 15, 1500},     {-10, 15, -150}, {3000, 15, 32767},
        {-3000, 15, -32768}, {1, 12.5, 12},   {3, 12.5, 38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelsToTwips16(c.pixels, c.tpp), c.twips) << c.pixels << " at " << c.tpp;
    EXPECT_EQ(twipsToPixels(1500, 15), 100);
    EXPECT_EQ(twipsToPixels(-150, 15), -10);
}

TEST(WindowPlacement, AWindowOffEveryScreenOpensCentred)
{
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QSize size(150, 200);
    const QPoint centre = centredOn(left, size);
    EXPECT_EQ(centre, QPoint(885, 440));
    struct Case
    {
        QPoint wanted;
        QList<QRect> screens;
        QPoint placed;
    };
    const std::vector<Case> cases{
        {{100, 100}, {left}, {100, 100}},      {{2500, 300}, {left, right}, {2500, 300}},
        {{2500, 300}, {left}, centre},    // the right monitor is gone
        {{-140, 10}, {left}, {-140, 10}}, // partly on screen stays
        {{-150, 10}, {left}, centre},     // entirely off
        {{100, -2000}, {left, right}, centre},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reachablePosition(c.wanted, size, c.screens, left), c.placed)
            << c.wanted.x() << "," << c.wanted.y();
}

TEST(ColourValue, Conversions)
{
    EXPECT_EQ(colourFromRgb(153, 102, 51), 0x00336699);
    EXPECT_EQ(rgbFromColour(0x00336699), (Rgb{153, 102, 51}));
    EXPECT_EQ(colourFromRgb(192, 192, 192), 0x00C0C0C0);
    EXPECT_TRUE(isSystemColour(static_cast<std::int32_t>(0x8000000F)));
    EXPECT_FALSE(isSystemColour(0x00C0C0C0));
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Dark, QColor(4, 5, 6));
    EXPECT_EQ(toQColor(static_cast<std::int32_t>(0x8000000F), palette), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(static_cast<std::int32_t>(0x80000010), palette), QColor(4, 5, 6));
    EXPECT_EQ(toQColor(0x00336699, palette), QColor(153, 102, 51));
}

TEST(WindowPlacement, MainWindowFromStoredTwipsStaysReachable)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case
    {
        WindowTwips twips;
        QRect expected;
    };
    const Case cases[] = {
        {{1500, 3000, 6900, 1740}, QRect(100, 200, 460, 116)},
        {{-900000, 3000, 6900, 1740}, QRect(282, 326, 460, 116)},   // far off to the left: centred
        {{1500, 3000, 3.0e9f, 3.0e9f}, QRect(100, 200, 1024, 768)}, // absurdly large: cut to the desktop
        {{1500, 3000, 0, -50}, QRect(100, 200, 1, 1)},              // the layout widens it again
    };
    for (const Case& c : cases)
        EXPECT_EQ(reachableGeometry(c.twips, 15.0, {screen}, screen), c.expected)
            << c.twips.Left << " " << c.twips.Width;
}
