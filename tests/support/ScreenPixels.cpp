#include "ScreenPixels.h"

namespace ScreenPixels {

namespace {

QRect within(const QImage& image, QRect area)
{
    return area.isNull() ? image.rect() : area & image.rect();
}

} // namespace

bool isMarkerGreen(QRgb c)
{
    return qGreen(c) > 200 && qRed(c) < 160 && qBlue(c) < 160;
}

bool isBrightRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

int count(const QImage& image, const ColorTest& test, QRect area)
{
    const QRect r = within(image, area);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

std::vector<std::pair<int, int>> columnRuns(const QImage& image, const ColorTest& test, QRect area)
{
    const QRect r = within(image, area);
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = r.left(); x <= r.right(); ++x) {
        bool hit = false;
        for (int y = r.top(); y <= r.bottom() && !hit; ++y)
            hit = test(image.pixel(x, y));
        if (hit && !inRun)
            runs.emplace_back(x, x);
        if (hit)
            runs.back().second = x;
        inRun = hit;
    }
    return runs;
}

int differing(const QImage& a, const QImage& b, QRect area)
{
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    const QRect r = within(a, area);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

} // namespace ScreenPixels
