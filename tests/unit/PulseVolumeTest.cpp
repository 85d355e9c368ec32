#include "mixer/PulseVolume.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace PulseVolume;

TEST(PulseVolume, EveryMixerValueMapsByRoundingAndReadsBackIdentical)
{
    for (std::uint32_t v = 0; v <= kTop; ++v) {
        const std::uint32_t p = toPulse(v);
        ASSERT_EQ(p, static_cast<std::uint32_t>(std::llround(v * 65536.0 / 65535.0))) << v;
        ASSERT_EQ(fromPulse(p), v) << v;
    }
}

TEST(PulseVolume, ServerVolumesBetweenTheMappedOnesReadInOrder)
{
    std::uint32_t previous = 0;
    for (std::uint32_t p = 0; p <= kNorm; ++p) {
        const std::uint32_t v = fromPulse(p);
        ASSERT_GE(v, previous) << p;
        ASSERT_LE(v - previous, 1u) << p;
        previous = v;
    }
}

TEST(PulseVolume, FullScaleAndAboveClamp)
{
    struct Case
    {
        std::uint32_t in;
        std::uint32_t out;
    };
    for (Case c : {Case{0x10000, 65535}, Case{0x10001, 65535}, Case{0x18000, 65535}, Case{0x7FFFFFFF, 65535},
                   Case{0xFFFFFFFF, 65535}})
        EXPECT_EQ(fromPulse(c.in), c.out) << c.in;
    EXPECT_EQ(toPulse(65535), kNorm);
    EXPECT_EQ(toPulse(70000), kNorm);
    EXPECT_EQ(toPulse(0), 0u);
}
