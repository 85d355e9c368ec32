#include "mixer/ScalarLevel.h"
#include "mixer/PulseVolume.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ScalarLevel;

TEST(ScalarLevel, EveryMixerValueTakesTheServersStepAndReadsBackIdentical)
{
    for (std::uint32_t v = 0; v <= PulseVolume::kTop; ++v) {
        const float s = toScalar(v);
        ASSERT_EQ(s * 65536.0f, static_cast<float>(PulseVolume::toPulse(v))) << v;
        ASSERT_EQ(fromScalar(s), v) << v;
    }
}

TEST(ScalarLevel, ScalarsBetweenTheStepsAndOutOfRangeRead)
{
    struct Case
    {
        float scalar;
        std::uint32_t value;
    };
    const Case cases[] = {
        {0.0f, 0},  {1.0f, 65535}, {0.5f, 32768}, {0.3333333f, PulseVolume::fromPulse(21845)},
        {1e-9f, 0}, {-0.25f, 0},   {1.5f, 65535}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromScalar(c.scalar), c.value) << c.scalar;
    EXPECT_EQ(toScalar(70000), 1.0f);
}
