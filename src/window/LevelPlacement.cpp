#include "window/LevelPlacement.h"

#include <algorithm>

namespace LevelPlacement {

namespace {

enum class Edge
{
    None,
    Top,
    Bottom,
    Left,
    Right
};

// The side the panels take most from.
Edge panelEdge(const QRect& screen, const QRect& whole)
{
    if (!whole.isValid() || !whole.contains(screen))
        return Edge::None;
    const int cuts[] = {screen.top() - whole.top(), whole.bottom() - screen.bottom(),
                        screen.left() - whole.left(), whole.right() - screen.right()};
    const Edge edges[] = {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right};
    Edge edge = Edge::None;
    int most = 0;
    for (int k = 0; k < 4; ++k)
        if (cuts[k] > most) {
            most = cuts[k];
            edge = edges[k];
        }
    return edge;
}

} // namespace

QPoint levelWindowPosition(const QRect& anchor, const QRect& screen, QSize window, const QRect& whole)
{
    QPoint at;
    const int right = screen.right() + 1 - window.width();
    const int bottom = screen.bottom() + 1 - window.height();
    if (anchor.isValid() && screen.intersects(anchor)) {
        at.setX(anchor.x() + (anchor.width() - window.width()) / 2);
        const bool topHalf = anchor.y() + anchor.height() / 2 < screen.y() + screen.height() / 2;
        at.setY(topHalf ? anchor.bottom() + 1 + kGap : anchor.top() - kGap - window.height());
    } else {
        switch (panelEdge(screen, whole)) {
        case Edge::Top:
            at = QPoint(right - kMargin, screen.top() + kGap);
            break;
        case Edge::Left:
            at = QPoint(screen.left() + kGap, bottom - kMargin);
            break;
        case Edge::Right:
            at = QPoint(right - kGap, bottom - kMargin);
            break;
        case Edge::Bottom:
            at = QPoint(right - kMargin, bottom - kGap);
            break;
        case Edge::None:
            at = QPoint(right - kMargin, bottom - kMargin);
            break;
        }
    }
    // Wholly on the screen; a window larger than the screen keeps its top left corner on it.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - window.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - window.height())));
    return at;
}

} // namespace LevelPlacement
