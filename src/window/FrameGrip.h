#pragma once
// The main window's sizing frame: the band of `border` pixels around the client area sizes the window,
// everything inside it moves the window. Along the frame, the last `corner` pixels before a corner size
// both ways, as corners are hard to hit exactly.

#include <QPoint>
#include <QSize>
#include <Qt>

Qt::Edges FrameEdges(QPoint pos, QSize window, int border, int corner);
