#include "core/KeyStroke.h"

#include <QKeyEvent>

namespace {

int modifierState(Qt::KeyboardModifiers m)
{
    int state = KeyState::None;
    if (m & Qt::ShiftModifier)
        state |= KeyState::Shift;
    if (m & Qt::ControlModifier)
        state |= KeyState::Control;
    if (m & Qt::AltModifier)
        state |= KeyState::Alt;
    if (m & Qt::MetaModifier)
        state |= KeyState::Meta;
    return state;
}

// The main keyboard's digit row by its native key, whatever character the layout puts there.
int digitRowKey([[maybe_unused]] std::uint32_t scanCode, [[maybe_unused]] std::uint32_t virtualKey)
{
#ifdef _WIN32
    if (virtualKey >= 0x30 && virtualKey <= 0x39)
        return static_cast<int>(virtualKey);
#else
    // X11 and Wayland key codes (evdev + 8, and the old XFree86 set alike): 10 = "1" .. 18 = "9", 19 = "0".
    if (scanCode >= 10 && scanCode <= 18)
        return Vk::Digit0 + 1 + static_cast<int>(scanCode - 10);
    if (scanCode == 19)
        return Vk::Digit0;
#endif
    return Vk::None;
}

int navigationKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return Vk::Left;
    case Qt::Key_Up:
        return Vk::Up;
    case Qt::Key_Right:
        return Vk::Right;
    case Qt::Key_Down:
        return Vk::Down;
    case Qt::Key_PageUp:
        return Vk::Prior;
    case Qt::Key_PageDown:
        return Vk::Next;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Insert:
        return Vk::Insert;
    case Qt::Key_Delete:
        return Vk::Delete;
    case Qt::Key_Clear:
        return Vk::Clear;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return Vk::Return;
    default:
        return Vk::None;
    }
}

int otherKey(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return Vk::F1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Vk::A + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Vk::Digit0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Space:
        return Vk::Space;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Vk::Tab;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Backspace:
        return Vk::Back;
    case Qt::Key_Shift:
        return Vk::Shift;
    case Qt::Key_Control:
        return Vk::Control;
    case Qt::Key_Alt:
        return Vk::Menu;
    default:
        return navigationKey(qtKey);
    }
}

} // namespace

KeyStroke KeyStrokeFromQt(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode,
                          std::uint32_t nativeVirtualKey)
{
    KeyStroke k;
    k.modifiers = modifierState(modifiers);
    if (qtKey == Qt::Key_Backtab)
        k.modifiers |= KeyState::Shift; // Qt reports SHIFT+TAB as its own key
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            k.virtualKey = Vk::Numpad0 + (qtKey - Qt::Key_0);
        else
            k.virtualKey = navigationKey(qtKey);
        return k;
    }
    k.virtualKey = digitRowKey(nativeScanCode, nativeVirtualKey);
    if (k.virtualKey == Vk::None)
        k.virtualKey = otherKey(qtKey);
    return k;
}

KeyStroke KeyStrokeFromEvent(const QKeyEvent& event)
{
    return KeyStrokeFromQt(event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey());
}
