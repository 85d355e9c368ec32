#pragma once
// The text of the control keys window: every key of the main window with a dot leader. Never translated.

#include <QString>
#include <array>

inline constexpr int kControlKeysLines = 62;

const std::array<const char*, kControlKeysLines>& controlKeysLines();
QString controlKeysText();    // the lines joined by CR LF, none after the last
QString controlKeysCaption(); // the title, with the hint pushed to the right
