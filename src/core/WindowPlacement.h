#pragma once
#include "core/WindowTwips.h"

#include <QList>
#include <QRect>

// The main window's rectangle from its stored geometry in twips, made reachable: a size beyond what a
// screen can show is cut to the desktop, and a window that would lie entirely off every screen is
// centred on the first one instead (a monitor may have gone since the file was written).
QRect reachableGeometry(const WindowTwips& twips, double twipsPerPixel, const QList<QRect>& screens);
// The same against the screens of this session.
QRect reachableGeometry(const WindowTwips& twips, double twipsPerPixel);
