#include "mixer/PulseVolume.h"

namespace PulseVolume {

std::uint32_t toPulse(std::uint32_t value)
{
    if (value > kTop)
        value = kTop;
    // 65535 is odd, so the quotient never ends in exactly one half.
    return static_cast<std::uint32_t>((std::uint64_t{value} * kNorm + kTop / 2) / kTop);
}

std::uint32_t fromPulse(std::uint32_t volume)
{
    if (volume >= kNorm)
        return kTop;
    return static_cast<std::uint32_t>((std::uint64_t{volume} * kTop + kNorm / 2) / kNorm);
}

} // namespace PulseVolume
