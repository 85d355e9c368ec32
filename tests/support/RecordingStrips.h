#pragma once
#include "mixer/Discovery.h"

#include <QString>
#include <array>

// How a pass wants the strips to look, as plain arrays, for discovery tests without a window.
struct RecordingStrips
{
    std::array<bool, 19> slider{};
    std::array<bool, 19> muteBox{};
    std::array<bool, 19> marker{};
    std::array<bool, 19> buttonFace{};
    std::array<QString, 19> name{};
    bool onOff = true;

    void take(const Discovery& d)
    {
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            const LineView& l = d.lines[i];
            slider[i] = l.sliderEnabled;
            muteBox[i] = l.muteEnabled;
            marker[i] = l.markerShown;
            buttonFace[i] = l.buttonFace;
            name[i] = QString::fromStdString(l.name);
        }
        onOff = d.onOffEnabled;
    }
};
