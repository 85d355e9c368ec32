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

// The pictures are pixel art. For screens of 1.5 and 2 device pixels per pixel each is also drawn at
// twice its size, every pixel a 2 x 2 block: smoothing the small picture up would blur it.
inline QImage doubledPicture(const QImage& image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The doubled picture, drawn at the original's size: it serves every screen scale, since on a screen
// of one device pixel per pixel the painter takes one pixel of each block, which is the original.
inline QPixmap sharpPixmap(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(doubledPicture(image));
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

// Device icon 0..15 (out-of-range indices are clamped), 21 x 22 pixels on a clear background.
inline QPixmap devicePicture(int index)
{
    const int i = std::clamp(index, 0, 15);
    return QPixmap::fromImage(
        readXpm(QStringLiteral(":/icons/device%1.xpm").arg(i, 2, 10, QLatin1Char('0'))));
}

// The tray and window icon, 32 x 32 and its doubled 64 x 64: a black frame while sounding, the same
// picture in a bright red frame when muted.
inline QIcon trayPicture(bool muted)
{
    const QImage image =
        readXpm(muted ? QStringLiteral(":/icons/tray1.xpm") : QStringLiteral(":/icons/tray0.xpm"));
    return QIcon(new FixedIconEngine({QPixmap::fromImage(image), QPixmap::fromImage(doubledPicture(image))}));
}

// The built-in skin: a 161 x 161 tile whose edges meet seamlessly.
inline QImage builtInSkin()
{
    return readXpm(QStringLiteral(":/skin/skin.xpm"));
}
