#include "tools/logic/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace TextContrast {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double t)
{
    auto at = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(at(from.red(), to.red()), at(from.green(), to.green()), at(from.blue(), to.blue()));
}

} // namespace

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textOn(const QColor& background)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

QColor readable(const QColor& wanted, const QColor& background)
{
    const QColor target = textOn(background);
    // Twenty steps are fine enough for a label's colour.
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mixed(wanted, target, step / 20.0);
        if (ratio(c, background) >= kReadable)
            return c;
    }
    return target;
}

} // namespace TextContrast
