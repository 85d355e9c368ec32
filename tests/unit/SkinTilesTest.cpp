#include "window/SkinTiles.h"

#include <gtest/gtest.h>

TEST(SkinTiles, RowsFromTheTopEachFromTheLeft)
{
    const QSize skin(161, 161);
    EXPECT_EQ(SkinTiles::origins({200, 116}, skin), (std::vector<QPoint>{{0, 0}, {161, 0}}));
    EXPECT_EQ(SkinTiles::origins({322, 200}, skin),
              (std::vector<QPoint>{{0, 0}, {161, 0}, {0, 161}, {161, 161}}));
    EXPECT_EQ(SkinTiles::origins({161, 161}, skin), (std::vector<QPoint>{{0, 0}}));
}

TEST(SkinTiles, EmptySkinOrClientGivesNoTiles)
{
    EXPECT_TRUE(SkinTiles::origins({200, 116}, {0, 0}).empty());
    EXPECT_TRUE(SkinTiles::origins({200, 116}, {161, 0}).empty());
    EXPECT_TRUE(SkinTiles::origins({0, 116}, {161, 161}).empty());
}
