#pragma once
// A key of the main keyboard's digit row as a key event carries it natively: Windows names it by its
// virtual key (0x30 "0" .. 0x39 "9") beside its scan code (0x02 "1" .. 0x0B "0"); X11 and Wayland
// by the key code alone (10 "1" .. 18 "9", 19 "0").

#include <cstdint>

struct NativeKey
{
    std::uint32_t scanCode = 0;
    std::uint32_t virtualKey = 0;
};

inline NativeKey digitRowKey(int digit)
{
#ifdef _WIN32
    return {digit == 0 ? 0x0Bu : 0x01u + digit, 0x30u + digit};
#else
    return {digit == 0 ? 19u : 9u + digit, 0};
#endif
}
