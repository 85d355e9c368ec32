#include "tray/KeyGrabs.h"

#include <gtest/gtest.h>

TEST(KeyGrabs, KeyCodesOfASymbolInAnyColumn)
{
    constexpr std::uint32_t kRaise = 0x1008FF13, kMute = 0x1008FF12, kA = 0x61;
    // Codes 8.. with two symbols each.
    const std::vector<std::uint32_t> mapping = {kA, 0x41, 0, 0, kRaise, 0, 0, kMute, kRaise, kRaise};
    EXPECT_EQ(KeyGrabs::codesOf(kRaise, mapping, 2, 8), (std::vector<std::uint8_t>{10, 12}));
    EXPECT_EQ(KeyGrabs::codesOf(kMute, mapping, 2, 8), (std::vector<std::uint8_t>{11}));
    EXPECT_TRUE(KeyGrabs::codesOf(0x1008FF11, mapping, 2, 8).empty());
    EXPECT_TRUE(KeyGrabs::codesOf(kRaise, mapping, 0, 8).empty());
}

TEST(KeyGrabs, NumLockIsTheModifierThatHoldsItsKey)
{
    // Eight modifiers (Shift, Lock, Control, Mod1..Mod5) with two codes each.
    std::vector<std::uint8_t> modifiers(16, 0);
    modifiers[2 * 4 + 1] = 77; // Mod2's second code
    EXPECT_EQ(KeyGrabs::numLockMask(modifiers, 2, {77}), 1 << 4);
    modifiers[2 * 4 + 1] = 0;
    modifiers[2 * 7] = 77; // on Mod5
    EXPECT_EQ(KeyGrabs::numLockMask(modifiers, 2, {12, 77}), 1 << 7);
    EXPECT_EQ(KeyGrabs::numLockMask(modifiers, 2, {}), KeyGrabs::kDefaultNumLock) << "no NUM LOCK key";
}

TEST(KeyGrabs, EveryLockStateWithThePlainKeyFirst)
{
    EXPECT_EQ(KeyGrabs::lockVariants(1 << 4), (std::vector<std::uint16_t>{0, 2, 16, 18}));
    EXPECT_EQ(KeyGrabs::lockVariants(KeyGrabs::kLockMask), (std::vector<std::uint16_t>{0, 2}));
}
