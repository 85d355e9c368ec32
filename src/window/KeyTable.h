#pragma once
// The main window's key table, run on key release (never on auto-repeat). The modifier state is compared
// as a whole: CONTROL+SHIFT+Q or ALT+SHIFT+1 match no row.

#include "window/KeyAction.h"
#include "core/KeyChords.h"
#include "core/KeyStroke.h"

class QKeyEvent;

struct KeyConditions
{
    bool specialControl = false;    // ChkOnOff is enabled: F12 toggles it
    bool trebBassAvailable = false; // CONTROL+B and CONTROL+V act
};

KeyAction KeyTableAction(const KeyStroke& key, const KeyConditions& conditions);

// The same for a key release event, with the modifiers held at the key's press when `chords` saw it;
// an auto-repeated release does nothing.
KeyAction KeyReleaseAction(const QKeyEvent& event, const KeyConditions& conditions,
                           KeyChords* chords = nullptr);
