#pragma once
// The mixer's level scale 0..65535 against the sound server's volume, where 0x10000 is 100 %.

#include <cstdint>

namespace PulseVolume {

constexpr std::uint32_t kNorm = 0x10000; // the server's 100 %
constexpr std::uint32_t kTop = 65535;    // the mixer's full level

// round(v * 65536 / 65535) for v 0..65535; larger values count as full level.
std::uint32_t toPulse(std::uint32_t value);
// The inverse rounding, so that fromPulse(toPulse(v)) == v; anything at or above 100 % is 65535.
std::uint32_t fromPulse(std::uint32_t volume);

} // namespace PulseVolume
