#pragma once
// The one record of every persistent setting, with its defaults. Stored by ConfigFile.

#include <QString>
#include <array>
#include <cstdint>

struct Settings
{
    static constexpr int kSlots = 10;

    bool MixerVisible = true;
    bool ShowGraduations = false;
    bool SpaceSlidersEvenly = false;
    bool AutoHide = false;
    bool AlwaysOnTop = false;
    bool ShowToolTips = true;
    bool SaveMarker = true; // set True before every save; read back, used by nothing else
    bool ShowSkin = false;
    bool PointedSliders = false;
    bool SingleSliderMode = false;
    std::int16_t SelectedSlider = 0; // strip index 0..18
    bool ReverseTrebBassLogic = false;
    bool ShowTrebBass = false;
    std::int16_t TimerWindowLeft = 0; // twips; start-up sets the centred position
    std::int16_t TimerWindowTop = 0;
    std::int16_t TimedMuteHour = 0; // 0..23
    std::int16_t TimedMuteMinute = 0;
    std::int16_t TimedUnmuteHour = 0;
    std::int16_t TimedUnmuteMinute = 0;
    bool TimedMuteActive = false;
    bool TimedUnmuteActive = false;
    std::int32_t BackColor = kSystemButtonFace; // 0x00BBGGRR, or a system colour with the top bit set
    std::int16_t SettingsWindowLeft = 0;
    std::int16_t SettingsWindowTop = 0;
    std::int16_t ColorWindowLeft = 0;
    std::int16_t ColorWindowTop = 0;
    std::int16_t ProfilesWindowLeft = 0;
    std::int16_t ProfilesWindowTop = 0;
    std::array<QString, kSlots> ProfileSlots = defaultProfileSlots();
    bool StartWithDefaultProfile = false;

    static constexpr std::int32_t kSystemButtonFace = static_cast<std::int32_t>(0x8000000F);

    bool operator==(const Settings&) const = default;

    static QString defaultProfileSlot(int slot);
    static std::array<QString, kSlots> defaultProfileSlots();
};
