#include "tray/SniPixmap.h"
#include "tray/WheelSteps.h"

#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

TEST(WheelSteps, TwoPercentPerNotchWithPartsKeptInOneDirection)
{
    struct Case
    {
        std::vector<int> units;
        std::vector<int> percent;
    };
    const Case cases[] = {
        {{120}, {2}},
        {{-120}, {-2}},
        {{240}, {4}},
        {{60, 60}, {1, 1}},
        {{30, 30, 30, 30}, {0, 1, 0, 1}},
        {{40, -40, 40}, {0, 0, 0}}, // a reversed turn drops the part it had
        {{50, -130}, {0, -2}},      // not -1: the 50 upwards is forgotten
        {{1, 1, 1}, {0, 0, 0}},     // hosts that count single units move nothing by themselves
        {{12000}, {100}},
        {{2'000'000'000, 2'000'000'000}, {100, 100}}, // no overflow, never past the whole range
    };
    for (const Case& c : cases) {
        WheelSteps steps;
        std::vector<int> got;
        for (int u : c.units)
            got.push_back(steps.add(u));
        EXPECT_EQ(got, c.percent) << "first units " << c.units.front();
    }
}

TEST(SniPixmap, PixelsInNetworkOrderAlphaFirst)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0x44));
    image.setPixel(1, 0, qRgba(0xff, 0x00, 0x00, 0xff));
    const SniPixmap p = sniPixmap(image);
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 1);
    EXPECT_EQ(p.argb, QByteArray::fromHex("44112233ff"
                                          "ff0000"));
}

TEST(SniPixmap, EverySizeFromAPictureOfOneSize)
{
    // A 32-pixel picture with a red top-left pixel: bigger sizes by whole pixels keep it sharp.
    QImage source(32, 32, QImage::Format_ARGB32);
    source.fill(Qt::white);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    const QIcon icon(QPixmap::fromImage(source));
    const SniPixmapList list = sniPixmaps(icon);
    ASSERT_EQ(list.size(), kSniIconSizes.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const int size = kSniIconSizes[i];
        EXPECT_EQ(list[i].width, size);
        EXPECT_EQ(list[i].height, size);
        EXPECT_EQ(list[i].argb.size(), size * size * 4);
    }
    const SniPixmap& big = list.back(); // 64: two by two pixels per source pixel
    const auto pixel = [&](int x, int y) {
        return qFromBigEndian<quint32>(big.argb.constData() + (y * big.width + x) * 4);
    };
    EXPECT_EQ(pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(pixel(1, 1), 0xffff0000u);
    EXPECT_EQ(pixel(2, 2), 0xffffffffu);
}
