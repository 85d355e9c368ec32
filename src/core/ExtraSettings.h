#pragma once
// The settings Sonabar keeps beyond the 44 lines of Sonabar.ini. They live in Sonabar.conf beside it,
// so that Sonabar.ini stays line for line what every copy of the program reads.

struct ExtraSettings
{
    bool MediaKeys = true;         // the keyboard's volume keys work wherever the desktop leaves them free
    bool ShowLevelChanges = true;  // a level changed while the mixer is hidden shows on the screen
    bool ApplicationIcons = true;  // a stream's strip shows its program's icon from the icon theme
    bool ReverseTrayWheel = false; // the wheel over the tray icon turned round, for a host that sends it so
    bool InputStrip = false;       // the window has a strip for the default input

    bool operator==(const ExtraSettings&) const = default;
};
