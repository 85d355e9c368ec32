// The device pictures stay crisp at every screen scale Windows and the desktops offer: each device
// pixel is one of the picture's own colours, never a blend of two.
#include "resources/Pictures.h"
#include "window/PicBox.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

TEST(DeviceIconScale, EveryDevicePixelIsOneOfThePicturesOwnColours)
{
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (int i = 0; i < 16; ++i) {
            const QImage picture = devicePicture(i).toImage().convertToFormat(QImage::Format_ARGB32);
            QSet<QRgb> own{qRgb(255, 255, 255)}; // the box's own colour behind the clear parts
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) == 255)
                        own.insert(picture.pixel(x, y));
            PicBox box;
            box.resize(21, 22);
            box.setColor(Qt::white);
            box.setPixmap(sharpPixmap(picture));
            QImage drawn((QSizeF(21, 22) * scale).toSize(), QImage::Format_ARGB32);
            drawn.setDevicePixelRatio(scale);
            drawn.fill(Qt::white);
            box.render(&drawn);
            int blended = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    blended += !own.contains(drawn.pixel(x, y));
            EXPECT_EQ(blended, 0) << "picture " << i << " at " << scale;
        }
    }
}
