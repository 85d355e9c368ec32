#pragma once
// Where the level window goes: beside the tray icon when its place is known (below an icon in the top
// half of the screen, above one in the bottom half), otherwise along the panel's edge (the side where
// the usable area is cut from the whole screen) at the end where trays usually are, and without a
// panel in the bottom right corner. Always wholly on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace LevelPlacement {

inline constexpr int kGap = 4;     // pixels between the tray icon and the window
inline constexpr int kMargin = 24; // pixels from the screen's edges without a tray icon

// anchor: the tray icon, screen coordinates, empty when unknown; screen: the usable part of its screen;
// whole: all of that screen, empty when unknown.
QPoint levelWindowPosition(const QRect& anchor, const QRect& screen, QSize window, const QRect& whole = {});

} // namespace LevelPlacement
