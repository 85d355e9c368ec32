#pragma once
// Everything one strip shows, as a plain value: the window computes it from the mixer's discovery and
// hands it to the strip, which changes only what differs.

#include "session/StripIcon.h"

#include <QPixmap>
#include <QString>

// A picture that stands in for the device icon. The window hands out the same picture for the same
// program, so pictures compare by identity.
struct StripPicture
{
    QPixmap pixmap; // null: the device icon shows

    bool operator==(const StripPicture& o) const { return pixmap.cacheKey() == o.pixmap.cacheKey(); }
};

struct StripState
{
    QString name = QStringLiteral("---"); // the line's name, for tool-tips and the icon rule
    int icon = StripIcon::kOther;         // index into the sixteen device icons
    StripPicture appIcon;                 // the program's own icon, shown instead when there is one
    bool shown = false;                   // the strip is in the window
    bool enabled = true;                  // its slider takes input (a strip shows only while enabled)
    int level = 0;                        // slider position 0..65535, 0 = top (full level)
    bool muted = false;                   // the mute box
    bool mutedLook = false;               // the mute marker's look, which follows the device
    bool hasVolume = true;                // the line has a level control
    bool hasMute = true;                  // the mute box takes clicks
    bool markerShown = true;              // the mute marker is drawn (not on tone strips)
    bool buttonFace = false;              // the readout sits on the button face (tone strips)

    bool operator==(const StripState&) const = default;
};
