#include "core/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {
int toPixels(float twips, double tpp)
{
    const double px = std::isfinite(twips) ? twips / tpp : 0.0;
    return static_cast<int>(std::clamp(px, -1.0e6, 1.0e6));
}
} // namespace

QRect reachableGeometry(const WindowTwips& twips, double tpp, const QList<QRect>& screens)
{
    QRect desktop;
    for (const QRect& s : screens)
        desktop |= s;
    if (desktop.isEmpty())
        desktop = QRect(0, 0, 1024, 768);
    const int w = std::clamp(toPixels(twips.Width, tpp), 1, desktop.width());
    const int h = std::clamp(toPixels(twips.Height, tpp), 1, desktop.height());
    QRect r(toPixels(twips.Left, tpp), toPixels(twips.Top, tpp), w, h);
    // Reachable means enough of it shows to grab it with the mouse.
    const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QRect& s) {
        const QRect seen = s.intersected(r);
        return seen.width() >= 8 && seen.height() >= 8;
    });
    if (!reachable) {
        const QRect first = screens.isEmpty() ? desktop : screens.first();
        r.moveCenter(first.center());
    }
    return r;
}

QRect reachableGeometry(const WindowTwips& twips, double tpp)
{
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens())
        screens << s->availableGeometry();
    return reachableGeometry(twips, tpp, screens);
}
