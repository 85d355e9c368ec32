#include "mixer/ScalarLevel.h"

#include "mixer/PulseVolume.h"

#include <cmath>

namespace ScalarLevel {

float toScalar(std::uint32_t value)
{
    return static_cast<float>(PulseVolume::toPulse(value)) / static_cast<float>(PulseVolume::kNorm);
}

std::uint32_t fromScalar(float scalar)
{
    if (!(scalar > 0.0f))
        return 0;
    if (scalar >= 1.0f)
        return PulseVolume::kTop;
    const auto volume = static_cast<std::uint32_t>(std::lround(double{scalar} * PulseVolume::kNorm));
    return PulseVolume::fromPulse(volume);
}

} // namespace ScalarLevel
