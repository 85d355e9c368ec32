#include "window/FrameGrip.h"

#include <gtest/gtest.h>

// A 100 x 60 window with a 3-pixel frame and corners reaching 6 pixels along it.
TEST(FrameGrip, TheWholeFrameSizesAndNothingInsideIt)
{
    constexpr auto L = Qt::LeftEdge, R = Qt::RightEdge, T = Qt::TopEdge, B = Qt::BottomEdge;
    const struct
    {
        QPoint at;
        Qt::Edges edges;
    } cases[] = {
        {{0, 30}, L},   {{2, 30}, L},      {{3, 30}, {}},     {{5, 30}, {}},     {{97, 30}, R},
        {{96, 30}, {}}, {{50, 0}, T},      {{50, 2}, T},      {{50, 3}, {}},     {{50, 57}, B},
        {{50, 56}, {}}, {{0, 0}, L | T},   {{1, 5}, L | T},   {{1, 6}, L},       {{5, 1}, L | T},
        {{6, 1}, T},    {{99, 59}, R | B}, {{94, 58}, R | B}, {{98, 54}, R | B}, {{93, 58}, B},
        {{4, 4}, {}},   {{95, 55}, {}},    {{1, 57}, L | B},  {{98, 2}, R | T},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameEdges(c.at, QSize(100, 60), 3, 6), c.edges) << c.at.x() << "," << c.at.y();
}
