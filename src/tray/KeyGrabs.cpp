#include "tray/KeyGrabs.h"

#include <algorithm>

namespace KeyGrabs {

std::vector<std::uint8_t> codesOf(std::uint32_t keysym, const std::vector<std::uint32_t>& keysyms,
                                  int perCode, std::uint8_t firstCode)
{
    std::vector<std::uint8_t> codes;
    if (perCode <= 0 || keysym == 0)
        return codes;
    const std::size_t count = keysyms.size() / static_cast<std::size_t>(perCode);
    for (std::size_t k = 0; k < count && firstCode + k <= 255; ++k) {
        const auto row = keysyms.begin() + static_cast<std::ptrdiff_t>(k * static_cast<std::size_t>(perCode));
        if (std::find(row, row + perCode, keysym) != row + perCode)
            codes.push_back(static_cast<std::uint8_t>(firstCode + k));
    }
    return codes;
}

std::uint16_t numLockMask(const std::vector<std::uint8_t>& modifierCodes, int perModifier,
                          const std::vector<std::uint8_t>& numLockCodes)
{
    if (perModifier > 0) {
        for (std::size_t i = 0; i < modifierCodes.size(); ++i) {
            const std::uint8_t code = modifierCodes[i];
            if (code != 0 && std::find(numLockCodes.begin(), numLockCodes.end(), code) != numLockCodes.end())
                return static_cast<std::uint16_t>(1u << (i / static_cast<std::size_t>(perModifier)));
        }
    }
    return kDefaultNumLock;
}

std::vector<std::uint16_t> lockVariants(std::uint16_t numLock)
{
    std::vector<std::uint16_t> states{0, kLockMask, numLock, static_cast<std::uint16_t>(kLockMask | numLock)};
    // NUM LOCK on the lock bit itself would repeat a state.
    std::vector<std::uint16_t> unique;
    for (std::uint16_t s : states)
        if (std::find(unique.begin(), unique.end(), s) == unique.end())
            unique.push_back(s);
    return unique;
}

} // namespace KeyGrabs
