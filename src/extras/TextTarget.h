#pragma once
// Everything a caption of the language file can be written to.

#include "core/Command.h"
#include "core/UiTexts.h"

#include <variant>

// The pop-up menu's submenu items, which run no command of their own.
enum class Submenu
{
    AboutSonabar,     // MnuAboutSonabar; first activation then appends the version
    Settings,         // MnuSettings
    AdvancedSettings, // MnuAdvancedSettings
    Launch,           // MnuLaunch
    OutputDevice,     // MnuOutputDevice, the list of output devices
};

// Captions and controls of the tool windows.
struct ToolControl
{
    enum Which
    {
        SettingsCaption, // the caption of FrmSettings
        SettingsCheck,   // FrmSettings Check1(index), index 0..9
        SettingsOk,      // FrmSettings Command1
        TimerCaption,    // the caption of FrmTimer
        TimerLabel,      // FrmTimer Label4(index): 0 timed mute, 1 timed unmute
        TimerOk,         // FrmTimer Command1
        ColorCaption,    // the caption of FrmColor
        ColorOption,     // FrmColor Option1(index): 0 custom, 1 default
        ColorOk,         // FrmColor Command1
    };
    Which which;
    int index = 0;

    friend bool operator==(const ToolControl&, const ToolControl&) = default;
};

// LblName of the treble strip (SourceCount + 1) or the bass strip (SourceCount + 2); the icons stay.
enum class LineName
{
    Treble,
    Bass
};

// The base of the "Size to WinAmp" caption, to which every layout pass appends the size mark.
struct WinAmpCaptionBase
{
    friend bool operator==(const WinAmpCaptionBase&, const WinAmpCaptionBase&) = default;
};

using UiTextField = QString UiTexts::*;

// A menu item by the command it runs, a submenu, a tool window's text, one of the UiTexts, a line name.
using TextTarget = std::variant<Command, Submenu, ToolControl, UiTextField, LineName, WinAmpCaptionBase>;
