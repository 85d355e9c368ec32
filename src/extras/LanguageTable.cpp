#include "extras/LanguageTable.h"

#include <array>
#include <vector>

namespace LanguageTable {

namespace {

using T = ToolControl;

ToolControl tool(ToolControl::Which which, int index = 0)
{
    return {which, index};
}

std::array<std::vector<TextTarget>, kCaptionCount> buildTable()
{
    using C = Command;
    std::array<std::vector<TextTarget>, kCaptionCount> t;
    auto row = [&t](int entry) -> std::vector<TextTarget>& { return t[entry - kFirstEntry]; };
    row(4) = {Submenu::AboutSonabar};
    row(5) = {C::Homepage};
    row(6) = {C::Help};
    row(7) = {C::Product};
    row(8) = {Submenu::Settings, tool(T::SettingsCaption)};
    row(9) = {C::GSToolWin};
    // The ten settings in the menu's order; the settings window's check boxes follow it.
    constexpr std::array<C, 10> kSettingCommands = {
        C::AutoHide,       C::AlwaysOnTop,          C::SnapSlidersEvenly, C::SingleSliderMode,
        C::PointedSliders, C::ShowGraduations,      C::ShowSkin,          C::ShowToolTips,
        C::ShowTB,         C::ReverseLogicTrebBass,
    };
    for (int k = 0; k < 10; ++k)
        row(10 + k) = {kSettingCommands[k], tool(T::SettingsCheck, k)};
    row(20) = {Submenu::AdvancedSettings};
    row(21) = {C::TimedMute};
    row(22) = {C::BackColor};
    row(23) = {Submenu::Launch};
    row(24) = {C::WindowsVolumeControl};
    row(25) = {C::MultimediaProperties};
    row(26) = {C::SoundsProps};
    row(27) = {C::WindowsSoundRecorder};
    row(28) = {C::WindowsCDPlayer};
    row(29) = {C::WindowsMediaPlayer};
    row(30) = {C::WinAmp};
    row(31) = {C::RestoreMixer};
    row(32) = {C::HideMixer};
    row(33) = {C::SizeToWinAmp, WinAmpCaptionBase{}};
    row(34) = {C::OnOff, &UiTexts::AdvancedControlText};
    row(35) = {C::Mute, &UiTexts::MuteText};
    row(36) = {C::Quiet};
    row(37) = {C::ZeroAllSliders};
    row(38) = {C::CancelThisMenu};
    row(39) = {C::ExitAndCloseSonabar};
    row(40) = {tool(T::SettingsOk), tool(T::TimerOk), tool(T::ColorOk), &UiTexts::OkText};
    row(41) = {tool(T::TimerCaption), tool(T::TimerLabel, 0), &UiTexts::TimedMuteText};
    row(42) = {tool(T::TimerLabel, 1), &UiTexts::TimedUnmuteText};
    row(43) = {&UiTexts::ActivatedText};
    row(44) = {&UiTexts::DeactivatedText};
    row(45) = {tool(T::ColorCaption), &UiTexts::BackColorText};
    row(46) = {tool(T::ColorOption, 1), &UiTexts::DefaultText};
    row(47) = {tool(T::ColorOption, 0), &UiTexts::CustomText};
    row(48) = {&UiTexts::RedText};
    row(49) = {&UiTexts::GreenText};
    row(50) = {&UiTexts::BlueText};
    row(51) = {&UiTexts::MixerMenuText};
    row(52) = {&UiTexts::MoveText};
    row(53) = {&UiTexts::HideMixerText};
    row(54) = {LineName::Treble};
    row(55) = {LineName::Bass};
    row(56) = {&UiTexts::ReadoutText};
    row(57) = {&UiTexts::ProductText};
    // A file that ends after entry 57 leaves these in English.
    row(58) = {Submenu::OutputDevice};
    row(59) = {C::MediaKeys};
    row(60) = {C::ShowLevelChanges};
    row(61) = {C::ApplicationIcons};
    row(62) = {C::ReverseTrayWheel};
    row(63) = {C::MuteMicrophone};
    row(64) = {C::InputStrip};
    row(65) = {C::NextOutput};
    row(66) = {&UiTexts::PlayOnText};
    row(67) = {&UiTexts::MicrophoneLiveText};
    row(68) = {&UiTexts::MicrophoneMutedText};
    return t;
}

} // namespace

std::span<const TextTarget> targets(int entry)
{
    static const auto kTable = buildTable();
    if (entry < kFirstEntry || entry > kLastEntry)
        return {};
    return kTable[entry - kFirstEntry];
}

} // namespace LanguageTable
