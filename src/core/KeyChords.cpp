#include "core/KeyChords.h"

#include <QKeyEvent>
#include <algorithm>

std::uint64_t KeyChords::identity(const KeyStroke& key, std::uint32_t scanCode)
{
    // A key's character may change with the modifiers (SHIFT+1 is "!"), its position does not.
    return scanCode != 0 ? scanCode : (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(key.virtualKey);
}

void KeyChords::press(const KeyStroke& key, std::uint32_t scanCode, bool autoRepeat)
{
    const std::uint64_t id = identity(key, scanCode);
    const auto held = std::find_if(m_held.begin(), m_held.end(), [id](const Held& h) { return h.key == id; });
    if (held == m_held.end())
        m_held.push_back({id, key.modifiers});
    else if (!autoRepeat)
        held->modifiers = key.modifiers;
}

KeyStroke KeyChords::release(const KeyStroke& key, std::uint32_t scanCode, bool autoRepeat)
{
    const std::uint64_t id = identity(key, scanCode);
    const auto held = std::find_if(m_held.begin(), m_held.end(), [id](const Held& h) { return h.key == id; });
    if (held == m_held.end())
        return key;
    KeyStroke chord = key;
    chord.modifiers = held->modifiers;
    if (!autoRepeat)
        m_held.erase(held);
    return chord;
}

void KeyChords::press(const QKeyEvent& event)
{
    m_lastRelease = {};
    press(KeyStrokeFromEvent(event), event.nativeScanCode(), event.isAutoRepeat());
}

KeyStroke KeyChords::release(const QKeyEvent& event)
{
    KeyStroke key = KeyStrokeFromEvent(event);
    const std::uint64_t id = identity(key, event.nativeScanCode());
    const Released& last = m_lastRelease;
    if (last.event == &event && last.timestamp == event.timestamp() && last.key == id) {
        key.modifiers = last.modifiers;
        return key;
    }
    key = release(key, event.nativeScanCode(), event.isAutoRepeat());
    m_lastRelease = {&event, event.timestamp(), id, key.modifiers};
    return key;
}
