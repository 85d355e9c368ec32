#include "tools/SettingsBoxes.h"

const std::array<SettingsBox, kSettingsBoxes>& settingsBoxes()
{
    static const std::array<SettingsBox, kSettingsBoxes> boxes{{
        {Command::AutoHide, &Settings::AutoHide, "&Auto-Hide"},
        {Command::AlwaysOnTop, &Settings::AlwaysOnTop, "Always &On-Top"},
        {Command::SnapSlidersEvenly, &Settings::SpaceSlidersEvenly, "Space Sliders &Evenly"},
        {Command::SingleSliderMode, &Settings::SingleSliderMode, "Single Slide&r Mode"},
        {Command::PointedSliders, &Settings::PointedSliders, "&Pointed Sliders"},
        {Command::ShowGraduations, &Settings::ShowGraduations, "Show &Graduations"},
        {Command::ShowSkin, &Settings::ShowSkin, "Show S&kin"},
        {Command::ShowToolTips, &Settings::ShowToolTips, "Show &Tool-Tips"},
        {Command::ShowTB, &Settings::ShowTrebBass, "Show Treb/&Bass Sliders"},
        {Command::ReverseLogicTrebBass, &Settings::ReverseTrebBassLogic, "Re&verse Treb/Bass Logic"},
    }};
    return boxes;
}
