#pragma once
// The window manager's move of a window whose drag has begun: the window follows the pointer from where
// the button went down, so the pointer's first step is not lost and the grab keeps its offset. On X11
// the window manager is told the press's position (_NET_WM_MOVERESIZE); elsewhere Qt's own system move.

#include <QPoint>

class QWindow;

namespace SystemMove {
// False when the window manager takes no move (none runs, or it does not support it).
bool start(QWindow& window, QPoint pressGlobal);
} // namespace SystemMove
