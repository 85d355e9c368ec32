#pragma once
// What the tool windows use of the main window. FrmMxr implements it; tests use a fake.

#include "core/Command.h"
#include "core/ProfileLineNames.h"

#include <QString>
#include <cstdint>

struct Settings;
struct UiTexts;
class QWidget;

class ToolHost
{
public:
    virtual ~ToolHost() = default;

    virtual Settings& settings() = 0;
    virtual const UiTexts& uiTexts() const = 0;
    virtual int sourceCount() const = 0; // strips 0..sourceCount()+2 exist
    virtual bool trebBassAvailable() const = 0;
    virtual QString lineName(int strip) const = 0;
    // The sources are a sound server's streams, whose order changes: profiles follow them by name.
    virtual bool streamSources() const = 0;
    // The names each profile slot was saved with, kept beside the configuration file.
    virtual ProfileLineRecords& profileLines() = 0;

    // Strip controls. Setters behave like the user's change: a real change runs the write handling.
    virtual int sliderValue(int strip) const = 0; // 0..65535, 0 = top
    virtual void setSliderValue(int strip, int value) = 0;
    virtual bool muteBox(int strip) const = 0;
    virtual void setMuteBox(int strip, bool muted) = 0;
    // MuteValue of the strip's channel-table row (0 sounding, 1 muted). It can differ from the box: the
    // refresh sets the boxes only up to the last shown strip, and every pass reads the rows anew.
    virtual int muteValue(int strip) const = 0;
    virtual QString readoutCaption(int strip) const = 0; // "0".."100"
    // Sets the master's mute box and writes the master mute, even when the box already held it.
    virtual void forceMasterMute(bool muted) = 0;

    // Menu commands, their check marks and captions (with "&" marks).
    virtual void runCommand(Command command) = 0;
    virtual bool commandChecked(Command command) const = 0;
    virtual void setCommandChecked(Command command, bool checked) = 0;
    virtual QString commandCaption(Command command) const = 0;
    virtual QString settingsMenuCaption() const = 0; // MnuSettings, the "&General Settings" submenu

    // Background colour: sets the window's surface colour (0x00BBGGRR or a system colour index with the
    // top bit set); relayoutAndPaint() then redraws graduations or skin over it.
    virtual void setBackgroundColor(std::int32_t color) = 0;
    virtual void relayoutAndPaint() = 0;

    virtual void setFromSettingsWindow(bool on) = 0;
    virtual QWidget* mainWindow() = 0;
    // The timed mute's times or flags changed: its next check is worked out anew.
    virtual void timedMuteChanged() {}
};
