#pragma once
// Everything one strip shows, as a plain value: the window computes it from the mixer's discovery and
// hands it to the strip, which changes only what differs.

#include "window/StripIcon.h"

#include <QString>

struct StripState
{
    QString name = QStringLiteral("---"); // the line's name, for tool-tips and the icon rule
    int icon = StripIcon::kOther;          // index into the sixteen device icons
    bool shown = false;                    // the strip is in the window
    bool enabled = true;                   // its slider takes input (a strip shows only while enabled)
    int level = 0;                         // slider position 0..65535, 0 = top (full level)
    bool muted = false;                    // the mute box
    bool mutedLook = false;                // the mute marker's look, which follows the device
    bool hasVolume = true;                 // the line has a level control
    bool hasMute = true;                   // the mute box takes clicks
    bool markerShown = true;               // the mute marker is drawn (not on tone strips)
    bool buttonFace = false;               // the readout sits on the button face (tone strips)

    bool operator==(const StripState&) const = default;
};
