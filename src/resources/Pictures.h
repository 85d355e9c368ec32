#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <algorithm>

// The pictures are compiled into the static library, so the executable must register them once
// (before the first picture is asked for). The resource name is the .qrc file's base name.
inline void initPictures()
{
    Q_INIT_RESOURCE(sonabar);
}

// Device icon 0..15 (out-of-range indices are clamped), 21 x 22 pixels on a clear background.
inline QPixmap devicePicture(int index)
{
    const int i = std::clamp(index, 0, 15);
    return QPixmap(QStringLiteral(":/icons/device%1.xpm").arg(i, 2, 10, QLatin1Char('0')));
}

// The tray and window icon, 32 x 32: black frame while sounding, red frame and cross when muted.
inline QIcon trayPicture(bool muted)
{
    return QIcon(muted ? QStringLiteral(":/icons/tray1.xpm") : QStringLiteral(":/icons/tray0.xpm"));
}

// The built-in skin: a 161 x 161 tile whose edges meet seamlessly.
inline QImage builtInSkin()
{
    return QImage(QStringLiteral(":/skin/skin.xpm"));
}
