#include "window/LevelPlacement.h"

#include <algorithm>

namespace LevelPlacement {

QPoint levelWindowPosition(const QRect& anchor, const QRect& screen, QSize window)
{
    QPoint at;
    if (anchor.isValid() && screen.intersects(anchor)) {
        at.setX(anchor.x() + (anchor.width() - window.width()) / 2);
        const bool topHalf = anchor.y() + anchor.height() / 2 < screen.y() + screen.height() / 2;
        at.setY(topHalf ? anchor.bottom() + 1 + kGap : anchor.top() - kGap - window.height());
    } else {
        at = QPoint(screen.right() + 1 - kMargin - window.width(),
                    screen.bottom() + 1 - kMargin - window.height());
    }
    // Wholly on the screen; a window larger than the screen keeps its top left corner on it.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - window.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - window.height())));
    return at;
}

} // namespace LevelPlacement
