#pragma once

#include "resources/FixedIconEngine.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <algorithm>

// Every picture is an XPM, which Qt reads itself. Told so, it looks no further: a reader that may guess
// the format loads and asks every image format plug-in first.
inline QImage readXpm(const QString& path)
{
    QImageReader reader(path, "XPM");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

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
    return QPixmap::fromImage(
        readXpm(QStringLiteral(":/icons/device%1.xpm").arg(i, 2, 10, QLatin1Char('0'))));
}

// The tray and window icon, 32 x 32: black frame while sounding, red frame and cross when muted.
inline QIcon trayPicture(bool muted)
{
    return QIcon(new FixedIconEngine(QPixmap::fromImage(
        readXpm(muted ? QStringLiteral(":/icons/tray1.xpm") : QStringLiteral(":/icons/tray0.xpm")))));
}

// The built-in skin: a 161 x 161 tile whose edges meet seamlessly.
inline QImage builtInSkin()
{
    return readXpm(QStringLiteral(":/skin/skin.xpm"));
}
