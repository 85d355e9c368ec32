#include "window/AppIconCache.h"

#ifdef Q_OS_WIN
#include "window/win/FileIcon.h"
#endif

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

constexpr int kSmallestSharp = 16; // a theme size below this is scaled up rather than shown tiny

QIcon lookUp(const QString& name)
{
#ifdef Q_OS_WIN
    // Windows names where the icon is; a theme name still comes from the theme.
    if (const std::optional<IconLocation> location = parseIconLocation(name))
        return fileIcon(*location);
#endif
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

} // namespace

QPixmap AppIconCache::picture(const QString& iconName)
{
    if (iconName.isEmpty())
        return {};
    if (const auto it = m_pictures.constFind(iconName); it != m_pictures.constEnd())
        return *it;
    const QPixmap p = fit(lookUp(iconName), kPlace, qApp->devicePixelRatio());
    m_pictures.insert(iconName, p);
    m_themeRead = true;
    return p;
}

void AppIconCache::releaseTheme()
{
    if (!std::exchange(m_themeRead, false))
        return;
    // Setting the search paths (to what they are) is Qt's one way to drop the themes it has read.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
}

QPixmap AppIconCache::fit(const QIcon& icon, QSize place, qreal devicePixelRatio)
{
    if (icon.isNull())
        return {};
    QSize best;
    for (const QSize& s : icon.availableSizes())
        if (s.width() <= place.width() && s.height() <= place.height() && s.width() >= kSmallestSharp &&
            s.width() > best.width())
            best = s;
    const int side = std::min(place.width(), place.height());
    const QSize drawn = best.isValid() ? best : QSize(side, side);
    const QPixmap source = icon.pixmap(drawn, devicePixelRatio);
    if (source.isNull())
        return {};
    QPixmap out(place * devicePixelRatio);
    out.setDevicePixelRatio(devicePixelRatio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint at((place.width() - drawn.width()) / 2, (place.height() - drawn.height()) / 2);
    painter.drawPixmap(QRect(at, drawn), source);
    return out;
}
