#include "tray/HostWheel.h"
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

// One notch up, as each host measured sends it, must step the master up by 2 %; one notch down by 2 %.
TEST(HostWheel, OneNotchIsOneStepInTheTurnedDirectionOnEveryHost)
{
    struct Case
    {
        const char* program; // the caller's; empty: gone before it was looked up
        const char* host;    // the program that registered as the host
        int notchUp;         // the Scroll delta the host sends for one notch away from the user
    };
    const Case cases[] = {
        {"lxqt-panel", "", 120},
        {"plasmashell", "", 120},
        {"wrapper-2.0", "", -1},
        {"panel-1-systray", "", -1},
        {"panel-12-systray", "", -1},
        {"xfce4-panel", "", -1},
        {"waybar", "", -2},
        {"gnome-shell", "", -1},
        {"", "", 120}, // nothing known: KDE's way
        {"", "waybar", -2},
        {"", "gnome-shell", -1},
        {"", "panel-3-systray", -1},
        {"", "plasmashell", 120},
        {"dbus-send", "waybar", -2}, // a helper of the host's
        {"dbus-send", "", 120},
        {"plasmashell", "waybar", 120}, // a caller known by itself is taken at its word
    };
    for (const Case& c : cases) {
        const WheelConvention convention =
            wheelConventionOf(QString::fromLatin1(c.program), QString::fromLatin1(c.host));
        for (int sign : {1, -1}) {
            WheelSteps steps;
            EXPECT_EQ(steps.add(hostWheelUnits(sign * c.notchUp, convention, false)), sign * 2)
                << c.program << "/" << c.host << " turned " << sign;
            WheelSteps reversed;
            EXPECT_EQ(reversed.add(hostWheelUnits(sign * c.notchUp, convention, true)), -sign * 2)
                << c.program << "/" << c.host << " reversed, turned " << sign;
        }
    }
}

TEST(HostWheel, WholeNotchesKeepTheirSizeAndZeroIsNothing)
{
    EXPECT_EQ(hostWheelUnits(240, WheelConvention::UpPositive, false), 240);
    EXPECT_EQ(hostWheelUnits(-360, WheelConvention::UpNegative, false), 360);
    EXPECT_EQ(hostWheelUnits(0, WheelConvention::UpNegative, true), 0);
    EXPECT_EQ(hostWheelUnits(2'000'000'000, WheelConvention::UpPositive, false), 12000);
    EXPECT_EQ(hostWheelUnits(-2'000'000'000, WheelConvention::UpNegative, true), -12000);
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
