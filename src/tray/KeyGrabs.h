#pragma once
// The plain arithmetic of grabbing keys on X11: which key codes carry a key symbol, which modifier bit
// NUM LOCK sets, and the modifier states under which a grab must hold.

#include <cstdint>
#include <vector>

namespace KeyGrabs {

inline constexpr std::uint16_t kLockMask = 1 << 1;       // CAPS LOCK's bit
inline constexpr std::uint16_t kDefaultNumLock = 1 << 4; // Mod2, where NUM LOCK usually is
inline constexpr std::uint32_t kNumLockSym = 0xFF7F;

// keysyms: the server's keyboard mapping, perCode symbols for each code from firstCode on.
std::vector<std::uint8_t> codesOf(std::uint32_t keysym, const std::vector<std::uint32_t>& keysyms,
                                  int perCode, std::uint8_t firstCode);

// modifierCodes: the server's modifier mapping, perModifier codes for each of the eight modifiers.
// The bit of the modifier that holds one of numLockCodes; Mod2 when none does.
std::uint16_t numLockMask(const std::vector<std::uint8_t>& modifierCodes, int perModifier,
                          const std::vector<std::uint8_t>& numLockCodes);

// A key grabbed without modifiers would be missed while NUM LOCK or CAPS LOCK is on: the four states,
// without modifiers first.
std::vector<std::uint16_t> lockVariants(std::uint16_t numLock);

} // namespace KeyGrabs
