#pragma once
#include <QString>

// What discovery may change on the window's strips. The window implements it over its widgets;
// tests implement it over plain arrays.
class StripControls
{
public:
    virtual ~StripControls() = default;
    virtual bool sliderEnabled(int strip) const = 0;      // SldrVol(i)
    virtual void setSliderEnabled(int strip, bool on) = 0;
    virtual void setLineName(int strip, const QString& name) = 0; // LblName(i)
    virtual void setMuteBoxEnabled(int strip, bool on) = 0;       // ChkMute(i)
    virtual void setMuteMarkerVisible(int strip, bool on) = 0;    // ShpMute(i)
    virtual void setReadoutButtonFace(int strip) = 0;             // lblVol(i) background
    virtual void setOnOffEnabled(bool on) = 0;                    // ChkOnOff
};
