#include "tray/SniPixmap.h"

#include <QtEndian>

SniPixmap sniPixmap(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    SniPixmap p;
    p.width = argb.width();
    p.height = argb.height();
    p.argb.resize(static_cast<qsizetype>(p.width) * p.height * 4);
    auto* out = reinterpret_cast<quint32*>(p.argb.data());
    for (int y = 0; y < p.height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < p.width; ++x)
            *out++ = qToBigEndian(line[x]);
    }
    return p;
}

SniPixmapList sniPixmaps(const QIcon& icon, const QList<int>& sizes)
{
    SniPixmapList list;
    for (int size : sizes) {
        QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        if (image.isNull())
            continue;
        if (image.size() != QSize(size, size)) {
            const bool whole =
                image.width() < size && size % image.width() == 0 && image.width() == image.height();
            image = image.scaled(size, size, Qt::KeepAspectRatio,
                                 whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        }
        list.push_back(sniPixmap(image));
    }
    return list;
}
