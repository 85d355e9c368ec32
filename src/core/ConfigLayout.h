#pragma once
// The fixed order of the configuration file's lines 2..44 (line 1 is the header text), shared by the
// reader and the writer. A value's meaning is its line number; there are no keys.

#include "core/Settings.h"
#include "core/WindowTwips.h"

namespace ConfigLayout {

inline constexpr int kLines = 44;
// Far above what 44 lines can need; a larger file is not ours and is read as no file at all.
inline constexpr qint64 kMaxFileBytes = 64 * 1024;
// A text is written with at most this many characters, so that ten of them in UTF-8 (3 bytes each at
// most) and the other lines stay within kMaxFileBytes; a profile the program makes needs about 150.
inline constexpr qsizetype kMaxTextChars = 2000;
inline constexpr char kHeader[] =
    "This is the Sonabar initialization file. It can safely be deleted anytime.";

// Calls f(line, name, field) for lines 2..44 in order until f returns false; gives whether all ran.
// The field is a float, bool, std::int16_t, std::int32_t or QString reference, const when s and w are.
template <class S, class W, class F> bool forEachLine(S& s, W& w, F&& f)
{
    if (!(f(2, "Left", w.Left) && f(3, "Top", w.Top) && f(4, "Width", w.Width) && f(5, "Height", w.Height) &&
          f(6, "MixerVisible", s.MixerVisible) && f(7, "ShowGraduations", s.ShowGraduations) &&
          f(8, "SpaceSlidersEvenly", s.SpaceSlidersEvenly) && f(9, "AutoHide", s.AutoHide) &&
          f(10, "AlwaysOnTop", s.AlwaysOnTop) && f(11, "ShowToolTips", s.ShowToolTips) &&
          f(12, "SaveMarker", s.SaveMarker) && f(13, "ShowSkin", s.ShowSkin) &&
          f(14, "PointedSliders", s.PointedSliders) && f(15, "SingleSliderMode", s.SingleSliderMode) &&
          f(16, "SelectedSlider", s.SelectedSlider) &&
          f(17, "ReverseTrebBassLogic", s.ReverseTrebBassLogic) && f(18, "ShowTrebBass", s.ShowTrebBass) &&
          f(19, "TimerWindowLeft", s.TimerWindowLeft) && f(20, "TimerWindowTop", s.TimerWindowTop) &&
          f(21, "TimedMuteHour", s.TimedMuteHour) && f(22, "TimedMuteMinute", s.TimedMuteMinute) &&
          f(23, "TimedUnmuteHour", s.TimedUnmuteHour) && f(24, "TimedUnmuteMinute", s.TimedUnmuteMinute) &&
          f(25, "TimedMuteActive", s.TimedMuteActive) && f(26, "TimedUnmuteActive", s.TimedUnmuteActive) &&
          f(27, "BackColor", s.BackColor) && f(28, "SettingsWindowLeft", s.SettingsWindowLeft) &&
          f(29, "SettingsWindowTop", s.SettingsWindowTop) && f(30, "ColorWindowLeft", s.ColorWindowLeft) &&
          f(31, "ColorWindowTop", s.ColorWindowTop) && f(32, "ProfilesWindowLeft", s.ProfilesWindowLeft) &&
          f(33, "ProfilesWindowTop", s.ProfilesWindowTop)))
        return false;
    for (int slot = 0; slot < Settings::kSlots; ++slot) {
        if (!f(34 + slot, "ProfileSlots", s.ProfileSlots[slot]))
            return false;
    }
    return f(44, "StartWithDefaultProfile", s.StartWithDefaultProfile);
}

} // namespace ConfigLayout
