#pragma once
// The arithmetic of the main window's layout pass, in client pixels. The window applies the results
// to its widgets; nothing here touches a widget.

#include <QSize>
#include <QString>
#include <array>

namespace StripLayout {

inline constexpr int kStrips = 19;
inline constexpr int kStripWidth = 21;
inline constexpr int kSmallLimit = 43;      // smallest client width and height; single slider mode width
inline constexpr int kNormalModeWidth = 50; // client width asked for when single slider mode ends
inline constexpr int kOutOfView = -25;      // left of a strip or viewport that is to disappear
inline constexpr int kTitleLeft = 14;
inline constexpr int kTitleTop = 2;
inline constexpr QSize kPlayerSmall{275, 116}; // outer sizes of the size-to-player command
inline constexpr QSize kPlayerLarge{550, 232};

// Strips side by side with no gap plus one strip's width of margin. With an input strip, lastStrip
// counts it.
constexpr int minimumNormalWidth(int lastStrip)
{
    return kStripWidth * lastStrip + 2 * kStripWidth;
}

enum class WidthAction
{
    None,
    LeaveSingle, // run the single slider mode command: the mode goes off
    EnterSingle, // run the single slider mode command: the mode goes on
    ClampSingle, // outer width = FrameWidth + 43
    Widen,       // outer width = FrameWidth + minimumNormalWidth
};

struct WidthDecision
{
    WidthAction action = WidthAction::None;
    int sw = 0; // client width the action asks for (Enter 43, Leave 50, Clamp 43, Widen the minimum)
};

// The width rules at the start of a pass. Enter and Leave resize the window, which re-enters the pass
// before the command returns; the caller then reads its client width back instead of trusting sw.
WidthDecision decideWidth(int sw, int lastStrip, bool singleSliderMode);

struct LayoutInput
{
    int sw = 0; // client width after the width rules
    int sh = 0; // client height as the window has it
    int lastStrip = 0;
    int selectedSlider = 0;
    bool singleSliderMode = false;
    bool spaceSlidersEvenly = false;
    // The input's strip goes right after this strip (the last source); -1: no input strip. Single
    // slider mode shows none.
    int inputAfter = -1;
};

struct StripPlacement
{
    bool moved = false;  // the pass sets PicGang's left
    int left = 0;        // kOutOfView for the strips single slider mode hides
    bool placed = false; // viewport, slider and readout are set as well
};

struct LayoutResult
{
    int sw = 0;
    int sh = 0;               // after the height rule
    bool clampHeight = false; // outer height = FrameWidth + 43
    int titleWidth = 0;       // PicTitle, at kTitleLeft, kTitleTop
    int hideButtonLeft = 0;   // PicControl(1)
    float step = 0.0f;        // distance between strip centres
    std::array<StripPlacement, kStrips> strips{};
    StripPlacement input{}; // the input's strip: placed only when asked for and not in single mode
    // Shared by every placed strip:
    bool sliderShown = false; // PicVol at left 0; otherwise at kOutOfView and the heights untouched
    int viewportHeight = 0;   // PicVol
    int sliderHeight = 0;     // SldrVol
    int readoutTop = 0;       // ShpMute and lblVol, inside the strip
    bool selectorsVisible = false;
    std::array<int, 2> selectorLeft{}; // back, forward; set only while visible
    // What the pass was run with, for the graduations.
    bool singleSliderMode = false;
    int lastStrip = 0;
    int selectedSlider = 0;
};

// Steps 4 to 7 of the pass: height rule, top band, strip step and placing.
LayoutResult computeLayout(const LayoutInput& in);

// Single mode: whole part of (sw / 2 + 1); otherwise sw / (L + 2), whole part when evenly spaced.
float stripStep(int sw, int lastStrip, bool singleSliderMode, bool spaceSlidersEvenly);

// Viewport of at least 12 pixels: the slider shows.
constexpr bool sliderFits(int sh)
{
    return sh - 44 > 11;
}

// Mark appended to the size-to-player caption: the size the command would set next.
QString sizeMark(QSize outer);

// Outer size the size-to-player command sets: the large one only from exactly the small one.
QSize nextPlayerSize(QSize outer);

// Selector arrows, wrapping round 0..lastStrip.
int stepSelector(int selected, int lastStrip, bool forward);

} // namespace StripLayout
