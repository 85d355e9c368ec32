#pragma once
// The reset command: after the user agrees, shutdown deletes the configuration file instead of
// writing it, so the next start uses every default.

#include <QString>

inline constexpr char kResetPromptTitle[] = "Reset Sonabar to all original-default settings?";
inline constexpr char kResetPromptText[] =
    "This will reset Sonabar to all of it's original-default settings.\r\n\r\n"
    "This can solve problems with crashes if bad data is somehow saved to the initialization file.\r\n\r\n"
    "All audio profiles, timed mute settings, and other settings will be reset to their defaults if you "
    "proceed.\r\n\r\n"
    "Sonabar will also immediately close if you proceed. You will have to re-start it manually.\r\n\r\n"
    "Proceed now?";

// Deletes the file when there is one; true when no file is left at path.
bool resetConfiguration(const QString& path);
