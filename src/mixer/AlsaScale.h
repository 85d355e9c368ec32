#pragma once
// Levels between a card element's own range and the mixer scale 0..65535, rounded to the nearest
// step both ways, so that a value read and written back lands on the same step.

#include <cstdint>

std::uint32_t alsaToMixerValue(long level, long minimum, long maximum);
long alsaFromMixerValue(std::uint32_t value, long minimum, long maximum);
