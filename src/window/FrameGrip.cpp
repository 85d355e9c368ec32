#include "window/FrameGrip.h"

Qt::Edges FrameEdges(QPoint pos, QSize window, int border, int corner)
{
    const int w = window.width(), h = window.height(), x = pos.x(), y = pos.y();
    const bool onSide = x < border || x >= w - border;
    const bool onTopOrBottom = y < border || y >= h - border;
    if (!onSide && !onTopOrBottom)
        return {};
    Qt::Edges edges;
    const int across = onSide ? border : corner; // a side takes a corner's length of the other sides
    const int down = onTopOrBottom ? border : corner;
    if (x < across)
        edges |= Qt::LeftEdge;
    if (x >= w - across)
        edges |= Qt::RightEdge;
    if (y < down)
        edges |= Qt::TopEdge;
    if (y >= h - down)
        edges |= Qt::BottomEdge;
    return edges;
}
