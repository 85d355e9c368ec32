#pragma once
// A key as the key table sees it: a virtual-key code (the classic 16-bit codes, decimal below) and the
// modifier state SHIFT 1, CONTROL 2, ALT 4. META adds 8, so that desktop shortcuts held with the logo key
// match no row of the table.

#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace Vk {
enum : int
{
    None = 0,
    Back = 8,
    Tab = 9,
    Clear = 12, // keypad 5 with NUM LOCK off
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18, // ALT
    Escape = 27,
    Space = 32,
    Prior = 33, // PAGE UP
    Next = 34,  // PAGE DOWN
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Digit0 = 48,  // 0..9 on the main keyboard: 48..57
    A = 65,       // A..Z: 65..90
    Numpad0 = 96, // NUMPAD 0..9: 96..105
    F1 = 112,
    F4 = 115,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
} // namespace Vk

namespace KeyState {
enum : int
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Meta = 8
};
}

struct KeyStroke
{
    int virtualKey = Vk::None;
    int modifiers = KeyState::None;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The keypad is told apart by Qt::KeypadModifier: its digits become NUMPAD 0..9, and with NUM LOCK off its
// arrow, page and navigation keys are the same codes as the main ones. The digit row is recognised by its
// native key (position, not character) so that ALT+digit works on layouts whose unshifted row is not
// digits, as it does on Windows. Keys the program never looks at map to Vk::None.
KeyStroke KeyStrokeFromQt(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode = 0,
                          std::uint32_t nativeVirtualKey = 0);
KeyStroke KeyStrokeFromEvent(const QKeyEvent& event);
