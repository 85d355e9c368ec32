#include "tray/PopUpPoint.h"

#include <algorithm>
#include <limits>

namespace {

QPoint clampInto(QPoint at, const QRect& r)
{
    return {std::clamp(at.x(), r.left(), r.right()), std::clamp(at.y(), r.top(), r.bottom())};
}

// In 64 bits: the points come as any 32-bit value.
long long distanceSquared(QPoint a, QPoint b)
{
    const long long dx = static_cast<long long>(a.x()) - b.x();
    const long long dy = static_cast<long long>(a.y()) - b.y();
    return dx * dx + dy * dy;
}

} // namespace

QPoint PopUpPoint::onScreen(QPoint at, const QList<QRect>& screens)
{
    QPoint best = at;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        const QPoint inside = clampInto(at, screen);
        const long long d = distanceSquared(at, inside);
        if (d < bestDistance) {
            bestDistance = d;
            best = inside;
        }
    }
    return best;
}
