#pragma once
// The modifiers that belong to a key are those held while it went down. Users and tools such as
// xdotool may let go of CONTROL, ALT or SHIFT before the key itself; the key's release, where its
// command runs, must still see CONTROL+Q, ALT+3 or SHIFT+F4.

#include "core/KeyStroke.h"

#include <cstdint>
#include <vector>

class QKeyEvent;

class KeyChords
{
public:
    // A key went down with these modifiers. An auto-repeated press keeps what the first press saw.
    void press(const KeyStroke& key, std::uint32_t scanCode, bool autoRepeat);
    // The key as its command sees it at its release: with the modifiers of its press. A release whose
    // press was not seen here keeps its own modifiers. An auto-repeated release forgets nothing.
    KeyStroke release(const KeyStroke& key, std::uint32_t scanCode, bool autoRepeat);

    // The same for events. A release that a control leaves unhandled goes on up to its parents, and the
    // filters on its way see the same event again: each of them gets the chord the first one got.
    void press(const QKeyEvent& event);
    KeyStroke release(const QKeyEvent& event);

private:
    struct Held
    {
        std::uint64_t key; // the native key where known (its position), else the virtual key
        int modifiers;
    };
    static std::uint64_t identity(const KeyStroke& key, std::uint32_t scanCode);

    struct Released
    {
        const QKeyEvent* event = nullptr; // identity only, never read: the event may be gone
        std::uint64_t timestamp = 0;
        std::uint64_t key = 0;
        int modifiers = 0;
    };

    std::vector<Held> m_held;
    Released m_lastRelease; // forgotten at the next press
};
