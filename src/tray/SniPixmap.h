#pragma once
// The pictures a StatusNotifierItem hands its host: square ARGB32 images, each pixel's four bytes in
// network order (A, R, G, B), in the sizes panels commonly draw.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

struct SniPixmap
{
    int width = 0;
    int height = 0;
    QByteArray argb; // width * height * 4 bytes, row by row from the top
};
using SniPixmapList = QList<SniPixmap>;

// Pixel sizes of the pictures handed over: the small panel sizes up to a 2x screen's.
inline const QList<int> kSniIconSizes = {16, 22, 32, 48, 64};

SniPixmap sniPixmap(const QImage& image);
// The icon drawn at each size. A picture the icon holds only smaller is enlarged, by whole pixels
// when the size is a whole multiple of it, so that drawn pixel art stays crisp.
SniPixmapList sniPixmaps(const QIcon& icon, const QList<int>& sizes = kSniIconSizes);
