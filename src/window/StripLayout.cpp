#include "window/StripLayout.h"

#include <algorithm>
#include <cmath>

namespace StripLayout {

namespace {

constexpr float kHalfStrip = 10.5f;
constexpr QChar kTimes{0x00D7};

int wholePart(float v)
{
    return static_cast<int>(std::floor(v));
}

} // namespace

WidthDecision decideWidth(int sw, int lastStrip, bool singleSliderMode)
{
    const int minimum = minimumNormalWidth(lastStrip);
    if (singleSliderMode) {
        if (sw >= minimum)
            return {WidthAction::LeaveSingle, kNormalModeWidth};
        if (sw <= kSmallLimit)
            return {WidthAction::ClampSingle, kSmallLimit};
        return {WidthAction::None, sw};
    }
    if (sw > kSmallLimit && sw <= minimum)
        return {WidthAction::Widen, minimum};
    if (sw <= kSmallLimit)
        return {WidthAction::EnterSingle, kSmallLimit};
    return {WidthAction::None, sw};
}

float stripStep(int sw, int lastStrip, bool singleSliderMode, bool spaceSlidersEvenly)
{
    if (singleSliderMode)
        return std::floor(static_cast<float>(sw) / 2.0f + 1.0f);
    const float s = static_cast<float>(sw) / static_cast<float>(lastStrip + 2);
    return spaceSlidersEvenly ? std::floor(s) : s;
}

LayoutResult computeLayout(const LayoutInput& in)
{
    LayoutResult r;
    r.lastStrip = std::clamp(in.lastStrip, 0, kStrips - 1);
    r.selectedSlider = std::clamp(in.selectedSlider, 0, kStrips - 1);
    r.singleSliderMode = in.singleSliderMode;
    r.sw = in.sw;
    r.sh = in.sh;
    if (r.sh <= kSmallLimit) {
        r.clampHeight = true;
        r.sh = kSmallLimit;
    }
    r.titleWidth = r.sw - 28;
    r.hideButtonLeft = r.sw - 12;
    const bool withInput = in.inputAfter >= 0 && !r.singleSliderMode;
    const int inputAfter = std::min(in.inputAfter, r.lastStrip);
    r.step = stripStep(r.sw, r.lastStrip + (withInput ? 1 : 0), r.singleSliderMode, in.spaceSlidersEvenly);

    r.sliderShown = sliderFits(r.sh);
    r.viewportHeight = r.sh - 44;
    r.sliderHeight = r.sh - 29;
    r.readoutTop = r.sh - 20;

    auto place = [&](int i, float centre) { r.strips[i] = {true, wholePart(centre - kHalfStrip), true}; };
    if (r.singleSliderMode) {
        for (int i = 0; i <= r.lastStrip; ++i)
            r.strips[i] = {true, kOutOfView, false};
        r.selectorsVisible = true;
        r.selectorLeft = {wholePart(r.step) - 22, wholePart(r.step) + 11};
        place(r.selectedSlider, r.step);
    } else {
        // Centres are summed in float, strip by strip: that decides where the odd pixel falls.
        float centre = 0.0f;
        for (int i = 0; i <= r.lastStrip; ++i) {
            centre += r.step;
            place(i, centre);
            if (withInput && i == inputAfter) {
                centre += r.step;
                r.input = {true, wholePart(centre - kHalfStrip), true};
            }
        }
    }
    return r;
}

QString sizeMark(QSize outer)
{
    return QStringLiteral("  (") + kTimes + (outer == kPlayerSmall ? QLatin1Char('2') : QLatin1Char('1')) +
           QLatin1Char(')');
}

QSize nextPlayerSize(QSize outer)
{
    return outer == kPlayerSmall ? kPlayerLarge : kPlayerSmall;
}

int stepSelector(int selected, int lastStrip, bool forward)
{
    if (forward)
        return selected < lastStrip ? selected + 1 : 0;
    return selected <= 0 ? lastStrip : selected - 1;
}

} // namespace StripLayout
