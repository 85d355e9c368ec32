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
    MediaKeys,            // MnuMediaKeys: the keyboard's volume keys
    ShowLevelChanges,     // MnuShowLevelChanges: the level on the screen while the mixer is hidden
    ApplicationIcons,     // MnuApplicationIcons: the programs' own icons on stream strips
    ReverseTrayWheel,     // MnuReverseTrayWheel: the tray wheel's direction turned round
    MuteMicrophone,       // MnuMuteMicrophone: the default input's mute
    InputStrip,           // MnuInputStrip: a strip for the default input
    NextOutput,           // MnuNextOutput: the next output device becomes the default
    Count
};

// The menu item's object name, for skins, tests and the language file's readers.
inline const char* commandObjectName(Command command)
{
    static constexpr const char* kNames[] = {
        "MnuHomepage",
        "MnuEmail",
        "MnuHelp",
        "MnuControlKeysInfo",
        "MnuResetDefault",
        "MnuProduct",
        "MnuGSToolWin",
        "MnuAutoHide",
        "MnuAlwaysOnTop",
        "MnuSnapSlidersEvenly",
        "MnuSingleSliderMode",
        "MnuPointedSliders",
        "MnuShowGraduations",
        "MnuShowSkin",
        "MnuShowToolTips",
        "MnuShowTB",
        "MnuReverseLogicTrebBass",
        "MnuTimedMute",
        "MnuBackColor",
        "MnuAudioProfiles",
        "MnuWindowsVolumeControl",
        "MnuMultimediaProperties",
        "MnuSoundsProps",
        "MnuWindowsSoundRecorder",
        "MnuWindowsCDPlayer",
        "MnuWindowsMediaPlayer",
        "MnuWinAmp",
        "MnuRestoreMixer",
        "MnuHideMixer",
        "MnuTiny",
        "MnuSizeToWinAmp",
        "MnuOnOff",
        "MnuMute",
        "MnuQuiet",
        "MnuZeroAllSliders",
        "MnuCancelThisMenu",
        "MnuExitAndCloseSonabar",
        "MnuMediaKeys",
        "MnuShowLevelChanges",
        "MnuApplicationIcons",
        "MnuReverseTrayWheel",
        "MnuMuteMicrophone",
        "MnuInputStrip",
        "MnuNextOutput",
    };
    static_assert(sizeof kNames / sizeof kNames[0] == static_cast<int>(Command::Count));
    return kNames[static_cast<int>(command)];
}
