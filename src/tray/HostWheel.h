#pragma once
// What one Scroll call of a StatusNotifierItem host means. Hosts disagree: lxqt-panel and KDE send
// the wheel's own units, 120 a notch with away from the user (louder) positive; xfce4-panel sends 1 and
// waybar 2 a notch, both with away from the user negative. A call of less than a notch is therefore
// taken as one notch, and the direction as the calling program's convention. A caller that is gone
// before it could be looked up, or a helper not known here, gets the convention of the host that
// registered on the bus; without one, KDE's, the one the protocol was written for.

#include <QString>

enum class WheelConvention
{
    UpPositive, // KDE, lxqt-panel
    UpNegative, // GTK hosts: xfce4-panel's plug-in, waybar, GNOME Shell's extension
};

// By process names (as /proc/<pid>/comm gives them, at most 15 characters): the caller's, empty when
// not known, and the registered host's.
WheelConvention wheelConventionOf(const QString& caller, const QString& host = {});

// The call's delta in 120-a-notch units, away from the user positive; reversed turns it round for a
// host that gets it wrong still ("Reverse Tray Wheel").
int hostWheelUnits(int delta, WheelConvention convention, bool reversed);
