#include "core/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
QRect primaryGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QList<QRect> screenGeometries()
{
    QList<QRect> all;
    for (const QScreen* screen : QGuiApplication::screens())
        all.append(screen->geometry());
    return all;
}
} // namespace

std::int16_t pixelsToTwips16(int pixels, double tpp)
{
    // nearbyint rounds halves to the even neighbour.
    const double twips = std::nearbyint(pixels * tpp);
    return static_cast<std::int16_t>(std::clamp(twips, -32768.0, 32767.0));
}

int twipsToPixels(int twips, double tpp)
{
    return static_cast<int>(std::lround(twips / tpp));
}

bool isOnAnyScreen(const QRect& frame, const QList<QRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.intersects(frame); });
}

QPoint centredOn(const QRect& screen, QSize size)
{
    return screen.topLeft() +
           QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

QPoint reachablePosition(QPoint wanted, QSize size, const QList<QRect>& screens, const QRect& primary)
{
    return isOnAnyScreen(QRect(wanted, size), screens) ? wanted : centredOn(primary, size);
}

QPoint centredTwips(QSize outerPixels)
{
    const double tpp = twipsPerPixel();
    const QPoint p = centredOn(primaryGeometry(), outerPixels);
    return {pixelsToTwips16(p.x(), tpp), pixelsToTwips16(p.y(), tpp)};
}

bool isReachable(const QWidget& window, std::int16_t leftTwips, std::int16_t topTwips)
{
    const double tpp = twipsPerPixel();
    const QPoint wanted(twipsToPixels(leftTwips, tpp), twipsToPixels(topTwips, tpp));
    return isOnAnyScreen(QRect(wanted, window.frameGeometry().size()), screenGeometries());
}

void placeWindow(QWidget& window, std::int16_t leftTwips, std::int16_t topTwips)
{
    const double tpp = twipsPerPixel();
    const QPoint wanted(twipsToPixels(leftTwips, tpp), twipsToPixels(topTwips, tpp));
    window.move(
        reachablePosition(wanted, window.frameGeometry().size(), screenGeometries(), primaryGeometry()));
}

void storeWindowPosition(const QWidget& window, std::int16_t& leftTwips, std::int16_t& topTwips)
{
    const double tpp = twipsPerPixel();
    leftTwips = pixelsToTwips16(window.x(), tpp);
    topTwips = pixelsToTwips16(window.y(), tpp);
}

QRect reachableGeometry(const WindowTwips& twips, double tpp, const QList<QRect>& screens,
                        const QRect& primary)
{
    QRect desktop = primary;
    for (const QRect& s : screens)
        desktop |= s;
    auto pixels = [tpp](float t) {
        return static_cast<int>(std::clamp(std::isfinite(t) ? t / tpp : 0.0, -1.0e6, 1.0e6));
    };
    const QSize size(std::clamp(pixels(twips.Width), 1, desktop.width()),
                     std::clamp(pixels(twips.Height), 1, desktop.height()));
    return {reachablePosition(QPoint(pixels(twips.Left), pixels(twips.Top)), size, screens, primary), size};
}

QRect reachableGeometry(const WindowTwips& twips)
{
    return reachableGeometry(twips, twipsPerPixel(), screenGeometries(), primaryGeometry());
}
