#include "resources/Pictures.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cstdlib>

namespace {

class Pictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initPictures(); }
};

int opaquePixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) == 255;
    return n;
}

// Mean brightness step between two columns (or rows, when transposed), over the whole edge.
double meanStep(const QImage& img, int a, int b, bool columns)
{
    const int len = columns ? img.height() : img.width();
    double sum = 0;
    for (int t = 0; t < len; ++t) {
        const QRgb p = columns ? img.pixel(a, t) : img.pixel(t, a);
        const QRgb q = columns ? img.pixel(b, t) : img.pixel(t, b);
        sum += std::abs(qGray(p) - qGray(q));
    }
    return sum / len;
}

} // namespace

TEST_F(Pictures, EveryDeviceIconIs21By22OnAClearBackgroundAndEachIsItsOwn)
{
    QList<QImage> seen;
    for (int i = 0; i < 16; ++i) {
        const QPixmap p = devicePicture(i);
        ASSERT_FALSE(p.isNull()) << "icon " << i;
        EXPECT_EQ(p.size(), QSize(21, 22)) << "icon " << i;
        const QImage img = p.toImage();
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "icon " << i << " corner shows the strip behind it";
        const int opaque = opaquePixels(img);
        EXPECT_GT(opaque, 40) << "icon " << i;
        EXPECT_LT(opaque, 21 * 22) << "icon " << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(img, seen[j]) << "icons " << j << " and " << i;
        seen.append(img);
    }
}

TEST_F(Pictures, DeviceIndexOutsideTheTableIsClamped)
{
    EXPECT_EQ(devicePicture(-1).toImage(), devicePicture(0).toImage());
    EXPECT_EQ(devicePicture(16).toImage(), devicePicture(15).toImage());
    EXPECT_EQ(devicePicture(1000).toImage(), devicePicture(15).toImage());
}

TEST_F(Pictures, TrayIconsAreOpaque32By32AndTellMuteApartAtTraySizes)
{
    for (const bool muted : {false, true}) {
        const QIcon icon = trayPicture(muted);
        ASSERT_FALSE(icon.isNull()) << muted;
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)})) << muted;
        const QImage img = icon.pixmap(QSize(32, 32)).toImage();
        EXPECT_EQ(opaquePixels(img), 32 * 32) << muted;
        EXPECT_EQ(icon.pixmap(QSize(64, 64)).toImage(), doubledPicture(img)) << "the same picture doubled";
    }
    for (const int side : {32, 22, 16}) {
        const QImage on = trayPicture(false).pixmap(QSize(side, side)).toImage();
        const QImage off = trayPicture(true).pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(on.size(), QSize(side, side));
        EXPECT_NE(on, off) << side;
    }
}

TEST_F(Pictures, BuiltInSkinIsAnOpaque161SquareThatTilesWithoutASeam)
{
    const QImage skin = builtInSkin();
    ASSERT_FALSE(skin.isNull());
    ASSERT_EQ(skin.size(), QSize(161, 161));
    EXPECT_EQ(opaquePixels(skin), 161 * 161);

    QSet<QRgb> colours;
    for (int y = 0; y < skin.height(); ++y)
        for (int x = 0; x < skin.width(); ++x)
            colours.insert(skin.pixel(x, y));
    EXPECT_LE(colours.size(), 256);
    EXPECT_GT(colours.size(), 8) << "a texture, not a flat fill";

    // Where one tile meets the next, the step must look like any step inside the tile.
    for (const bool columns : {true, false}) {
        double inside = 0;
        for (int a = 0; a < 160; ++a)
            inside += meanStep(skin, a, a + 1, columns);
        inside /= 160;
        EXPECT_LE(meanStep(skin, 160, 0, columns), 2 * inside + 1) << (columns ? "left-right" : "top-bottom");
    }
}

// Muted, the tray icon is the sounding picture in a bright red frame: the two differ only in the frame.
TEST_F(Pictures, TheMutedTrayIconIsTheSamePictureInABrightRedFrame)
{
    const QImage on = trayPicture(false).pixmap(QSize(32, 32)).toImage();
    const QImage off = trayPicture(true).pixmap(QSize(32, 32)).toImage();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool frame = x < 2 || y < 2 || x > 29 || y > 29;
            if (frame) {
                EXPECT_EQ(on.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
                EXPECT_EQ(off.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
            } else {
                EXPECT_EQ(on.pixel(x, y), off.pixel(x, y)) << x << "," << y << ": no cross, nothing else";
            }
        }
    }
}

// Sharp at every screen scale: the doubled picture's blocks are the original's pixels, and it is
// drawn at the original's size.
TEST_F(Pictures, DoubledPicturesKeepEveryPixelAsABlock)
{
    for (int i = 0; i < 16; ++i) {
        const QImage one = devicePicture(i).toImage().convertToFormat(QImage::Format_ARGB32);
        const QPixmap sharp = sharpPixmap(one);
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(21, 22)) << i;
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        const QImage two = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 42; ++x)
                ASSERT_EQ(two.pixel(x, y), one.pixel(x / 2, y / 2)) << i << " at " << x << "," << y;
    }
}

// At a scale of 1.5 a 22-pixel tray takes 33 device pixels: the 32-pixel picture drawn pixel for
// pixel in the middle keeps its one-pixel dark frame, where the doubled one scaled down would blur it.
TEST_F(Pictures, TheTrayPictureKeepsItsDarkEdgeAtAScaleOfOneAndAHalf)
{
    const QIcon icon = trayPicture(false);
    const QImage exact = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QPixmap scaled = icon.pixmap(QSize(22, 22), 1.5);
    EXPECT_EQ(scaled.size(), QSize(32, 32));
    EXPECT_EQ(scaled.toImage().convertToFormat(QImage::Format_ARGB32), exact);

    QPixmap place(33, 33);
    place.fill(Qt::white);
    place.setDevicePixelRatio(1.5);
    {
        QPainter p(&place);
        icon.paint(&p, QRect(0, 0, 22, 22));
    }
    const QImage drawn = place.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn.copy(0, 0, 32, 32), exact.copy()) << "pixel for pixel, not scaled";
    for (int k = 0; k < 32; ++k) {
        EXPECT_LT(qGray(drawn.pixel(k, 0)), 64) << "top edge at " << k;
        EXPECT_LT(qGray(drawn.pixel(0, k)), 64) << "left edge at " << k;
    }
}
