#pragma once
#include "mixer/StripControls.h"

#include <array>

// Strip state as plain arrays, for discovery tests without a window.
struct RecordingStrips : StripControls
{
    std::array<bool, 19> slider{};
    std::array<bool, 19> muteBox{};
    std::array<bool, 19> marker{};
    std::array<bool, 19> buttonFace{};
    std::array<QString, 19> name{};
    bool onOff = true;
    int nameWrites = 0;

    RecordingStrips()
    {
        slider.fill(true);
        muteBox.fill(true);
        marker.fill(true);
        name.fill(QStringLiteral("---"));
    }
    bool sliderEnabled(int i) const override { return slider[i]; }
    void setSliderEnabled(int i, bool on) override { slider[i] = on; }
    void setLineName(int i, const QString& n) override
    {
        name[i] = n;
        ++nameWrites;
    }
    void setMuteBoxEnabled(int i, bool on) override { muteBox[i] = on; }
    void setMuteMarkerVisible(int i, bool on) override { marker[i] = on; }
    void setReadoutButtonFace(int i) override { buttonFace[i] = true; }
    void setOnOffEnabled(bool on) override { onOff = on; }
};
