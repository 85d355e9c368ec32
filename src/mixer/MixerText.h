#pragma once
// The texts a line or a device shows, the same for every back end.

#include <cstddef>
#include <string>

namespace MixerText {

inline constexpr std::size_t kLineNameBytes = 63;   // a strip's name
inline constexpr std::size_t kDeviceNameBytes = 31; // the device's name in the menu and the feedback

} // namespace MixerText

// At most maxBytes of UTF-8 text, cut on a character boundary.
std::string cutUtf8(const std::string& text, std::size_t maxBytes);
