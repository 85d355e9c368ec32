#pragma once
// Where a pop-up opens for a point that comes from outside (a host's ContextMenu x, y): on the screen
// under the point, or for a point off every screen on the nearest one, inside its edges.

#include <QList>
#include <QPoint>
#include <QRect>

namespace PopUpPoint {

// screens: their geometries; the point as it is when there are none.
QPoint onScreen(QPoint at, const QList<QRect>& screens);

} // namespace PopUpPoint
