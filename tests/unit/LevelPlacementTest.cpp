#include "window/LevelPlacement.h"

#include <gtest/gtest.h>

TEST(LevelPlacement, BesideTheTrayIconElseInTheCornerAlwaysOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize window(180, 40);
    const struct
    {
        const char* label;
        QRect anchor;
        QPoint expected;
    } rows[] = {
        {"a tray at the top", {500, 0, 24, 24}, {422, 28}},
        {"a tray at the bottom", {500, 744, 24, 24}, {422, 700}},
        {"an icon at the right edge", {1000, 0, 24, 24}, {844, 28}},
        {"an icon at the left edge", {0, 744, 24, 24}, {0, 700}},
        {"no icon", {}, {820, 704}},
        {"an icon off the screen", {2000, 0, 24, 24}, {820, 704}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LevelPlacement::levelWindowPosition(r.anchor, screen, window), r.expected) << r.label;
    // A second screen to the right, with its panel on top.
    EXPECT_EQ(LevelPlacement::levelWindowPosition({1500, 24, 24, 24}, {1024, 24, 1280, 1000}, window),
              QPoint(1422, 52));
}

// Without the icon's place, the panel's edge: the side the usable area is cut from the screen.
TEST(LevelPlacement, WithoutTheIconAlongThePanelAtItsTrayEnd)
{
    const QRect whole(0, 0, 1024, 768);
    const QSize window(180, 40);
    const struct
    {
        const char* label;
        QRect usable;
        QPoint expected;
    } rows[] = {
        {"a top panel", {0, 28, 1024, 740}, {820, 32}},
        {"a bottom panel", {0, 0, 1024, 740}, {820, 696}},
        {"a left panel", {48, 0, 976, 768}, {52, 704}},
        {"a right panel", {0, 0, 976, 768}, {792, 704}},
        {"a top and a thinner bottom panel", {0, 28, 1024, 720}, {820, 32}},
        {"no panel", whole, {820, 704}},
    };
    for (const auto& r : rows) {
        const QPoint at = LevelPlacement::levelWindowPosition({}, r.usable, window, whole);
        EXPECT_EQ(at, r.expected) << r.label;
        EXPECT_TRUE(r.usable.contains(QRect(at, window))) << r.label;
    }
}
