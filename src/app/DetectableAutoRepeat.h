#pragma once
// A key held down runs its command once, at its release. X's auto-repeat sends a release and a press for
// every repeat, and Qt's xcb plug-in does not always tell those releases from real ones; asked for
// detectable auto-repeat, the server sends the repeated presses alone. Elsewhere (Wayland, offscreen,
// Windows) repeats come marked already, and this does nothing.

class DetectableAutoRepeat
{
public:
    // Asks once for this client's connection; false when the server refused or there is no X11.
    static bool enable();
};
