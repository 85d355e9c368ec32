#pragma once
// The mixer's levels 0..65535 against a level scalar 0.0..1.0, as Windows gives endpoint and session
// volumes. The steps are the sound server's (1.0 stands for its 100 %), so a level reads the same on
// both systems and every mixer value comes back unchanged.

#include <cstdint>

namespace ScalarLevel {

// A multiple of 1/65536, so exact in a float. Values above 65535 count as full level.
float toScalar(std::uint32_t value);
// Scalars below 0 (and NaN) read as 0, above 1 as 65535.
std::uint32_t fromScalar(float scalar);

} // namespace ScalarLevel
