#pragma once
// The main window as the tool windows see it, over plain arrays: it records the commands it is asked
// to run, and the ten view commands flip their setting and call back doChecks as the real ones do.

#include "core/Settings.h"
#include "core/UiTexts.h"
#include "session/ToolHost.h"
#include "tools/SettingsBoxes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

struct FakeToolHost : ToolHost
{
    Settings s;
    UiTexts texts;
    int sources = 2;
    bool trebBass = true;
    bool streams = false;
    QStringList names; // lineName(i) for i below its size, else "Line i"
    ProfileLineRecords lines;
    std::array<int, 19> slider{};
    std::array<bool, 19> mute{};
    std::array<int, 19> muteValues{}; // the channel table's MuteValue; a test may change it alone
    std::vector<bool> masterMuteWrites;
    std::vector<Command> commands;
    std::vector<bool> fromSettingsAtCommand; // FromSettingsWindow as each command saw it
    std::map<Command, bool> checks;
    std::vector<std::int32_t> backgrounds;
    int relayouts = 0;
    bool fromSettingsWindow = false;
    std::function<void()> doChecks;

    FakeToolHost() { slider.fill(65535); }

    Settings& settings() override { return s; }
    const UiTexts& uiTexts() const override { return texts; }
    int sourceCount() const override { return sources; }
    bool trebBassAvailable() const override { return trebBass; }
    QString lineName(int strip) const override
    {
        return strip < names.size() ? names[strip] : QStringLiteral("Line %1").arg(strip);
    }
    bool streamSources() const override { return streams; }
    ProfileLineRecords& profileLines() override { return lines; }

    int sliderValue(int strip) const override { return slider[strip]; }
    void setSliderValue(int strip, int value) override { slider[strip] = std::clamp(value, 0, 65535); }
    bool muteBox(int strip) const override { return mute[strip]; }
    // A box that changes runs WriteMute, which stores the box in the row.
    void setMuteBox(int strip, bool muted) override
    {
        if (mute[strip] != muted)
            muteValues[strip] = mute[strip] = muted;
    }
    int muteValue(int strip) const override { return muteValues[strip]; }
    QString readoutCaption(int strip) const override { return QString::number(100 - slider[strip] / 655); }
    void forceMasterMute(bool muted) override
    {
        muteValues[0] = mute[0] = muted;
        masterMuteWrites.push_back(muted);
    }

    void runCommand(Command command) override
    {
        commands.push_back(command);
        fromSettingsAtCommand.push_back(fromSettingsWindow);
        for (const SettingsBox& box : settingsBoxes()) {
            if (box.command == command) {
                s.*box.setting = !(s.*box.setting);
                checks[command] = s.*box.setting;
                if (doChecks)
                    doChecks();
            }
        }
    }
    bool commandChecked(Command command) const override
    {
        const auto it = checks.find(command);
        return it != checks.end() && it->second;
    }
    void setCommandChecked(Command command, bool checked) override { checks[command] = checked; }
    QString commandCaption(Command command) const override
    {
        for (const SettingsBox& box : settingsBoxes()) {
            if (box.command == command)
                return QString::fromLatin1(box.designCaption);
        }
        return {};
    }
    QString settingsMenuCaption() const override { return QStringLiteral("&General Settings"); }

    void setBackgroundColor(std::int32_t color) override { backgrounds.push_back(color); }
    void relayoutAndPaint() override { ++relayouts; }

    void setFromSettingsWindow(bool on) override { fromSettingsWindow = on; }
    QWidget* mainWindow() override { return nullptr; }
};
