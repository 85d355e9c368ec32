#pragma once
// A line's level is its loudest channel; a new level scales every channel so that the balance stays.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ChannelLevels {

// How far a device may round a level it was sent: half a step of a sound card's coarse 32-step scale.
inline constexpr std::uint32_t kDeviceRounding = 65535 / 62;

// The largest value, 0 for none.
std::uint32_t loudest(const std::vector<std::uint32_t>& channels);

// The loudest channel takes level (0..65535) and the others keep their proportion to it, rounded to
// the nearest value; when every channel is silent all take the level.
std::vector<std::uint32_t> scaledTo(const std::vector<std::uint32_t>& channels, std::uint32_t level);

// Whether both have the same channels and each differs by at most slack.
bool within(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, std::uint32_t slack);

// count values: the given ones in order, the last repeating over the rest (0 when none is given).
std::vector<std::uint32_t> fitted(const std::vector<std::uint32_t>& values, std::size_t count);

} // namespace ChannelLevels
