#include "tray/PopUpPoint.h"

#include <algorithm>
#include <limits>

namespace {

QPoint clampInto(QPoint at, const QRect& r)
{
    return {std::clamp(at.x(), r.left(), r.right()), std::clamp(at.y(), r.top(), r.bottom())};
}

// In doubles: the points come as any 32-bit value, whose squares no integer type holds.
double distanceSquared(QPoint a, QPoint b)
{
    const double dx = static_cast<double>(a.x()) - b.x();
    const double dy = static_cast<double>(a.y()) - b.y();
    return dx * dx + dy * dy;
}

} // namespace

QPoint PopUpPoint::onScreen(QPoint at, const QList<QRect>& screens)
{
    QPoint best = at;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        const QPoint inside = clampInto(at, screen);
        const double d = distanceSquared(at, inside);
        if (d < bestDistance) {
            bestDistance = d;
            best = inside;
        }
    }
    return best;
}
