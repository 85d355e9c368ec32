#pragma once
// Every command of the main window: the pop-up menu's items, reached also by keys, the tray and the
// settings window. Each value names the menu item whose Click it is.
enum class Command
{
    Homepage,             // MnuHomepage
    Email,                // MnuEmail
    Help,                 // MnuHelp
    ControlKeysInfo,      // MnuControlKeysInfo
    ResetDefault,         // MnuResetDefault
    Product,              // MnuProduct
    GSToolWin,            // MnuGSToolWin
    AutoHide,             // MnuAutoHide
    AlwaysOnTop,          // MnuAlwaysOnTop
    SnapSlidersEvenly,    // MnuSnapSlidersEvenly
    SingleSliderMode,     // MnuSingleSliderMode
    PointedSliders,       // MnuPointedSliders
    ShowGraduations,      // MnuShowGraduations
    ShowSkin,             // MnuShowSkin
    ShowToolTips,         // MnuShowToolTips
    ShowTB,               // MnuShowTB
    ReverseLogicTrebBass, // MnuReverseLogicTrebBass
    TimedMute,            // MnuTimedMute
    BackColor,            // MnuBackColor
    AudioProfiles,        // MnuAudioProfiles
    WindowsVolumeControl, // MnuWindowsVolumeControl
    MultimediaProperties, // MnuMultimediaProperties
    SoundsProps,          // MnuSoundsProps
    WindowsSoundRecorder, // MnuWindowsSoundRecorder
    WindowsCDPlayer,      // MnuWindowsCDPlayer
    WindowsMediaPlayer,   // MnuWindowsMediaPlayer
    WinAmp,               // MnuWinAmp
    RestoreMixer,         // MnuRestoreMixer ("&Show Mixer")
    HideMixer,            // MnuHideMixer
    Tiny,                 // MnuTiny
    SizeToWinAmp,         // MnuSizeToWinAmp
    OnOff,                // MnuOnOff
    Mute,                 // MnuMute
    Quiet,                // MnuQuiet
    ZeroAllSliders,       // MnuZeroAllSliders
    CancelThisMenu,       // MnuCancelThisMenu
    ExitAndCloseSonabar,  // MnuExitAndCloseSonabar
    Count
};
