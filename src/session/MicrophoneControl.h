#pragma once
// The default input (a microphone) beside the strips: its mute from the menu, a key, the tray and the
// command line, its level from the command line and its own strip, and whether a program records
// from it. It writes the input only when its user changes it; a refresh only reads.

#include "session/StripState.h"

#include <QObject>
#include <functional>

class MixerDevice;
class SessionMenu;

class MicrophoneControl : public QObject
{
    Q_OBJECT

public:
    // mixer: nullptr for a session without a device, which has no input.
    MicrophoneControl(MixerDevice* mixer, SessionMenu& menu, QObject* parent = nullptr);

    bool present() const { return m_state.shown; }
    bool muted() const { return m_state.muted; }
    bool recording() const { return m_recording; }
    // What the input's strip shows; not shown without an input.
    const StripState& state() const { return m_state; }

    void toggleMute() { setMuted(!m_state.muted); }
    // Nothing is written when it already is, or without an input.
    void setMuted(bool muted);
    void setLevel(int position); // a slider position, 0 = top (full level)
    void setPercent(int percent);
    void stepPercent(int percent);

    // After each pass of discovery: the state, the menu's item, and word when anything shown changed.
    void refresh();
    // Asks for the refresh that shows a write's effect; set by the session.
    std::function<void()> onWrite;

signals:
    // Whether there is an input, its mute or its recording changed: what the tray's mark shows.
    void markChanged();
    // The strip's state changed (level, mute, name).
    void stateChanged();

private:
    void wrote();

    MixerDevice* m_mixer;
    SessionMenu& m_menu;
    StripState m_state;
    bool m_recording = false;
    // What markChanged() last told: whether there is an input, its mute, and whether a program records.
    struct Mark
    {
        bool present = false;
        bool muted = false;
        bool recording = false;
        bool operator==(const Mark&) const = default;
    };
    Mark m_markTold;
};
