#pragma once
// What the mixer session asks of the window that shows it. The session holds the state and runs the
// commands; the view shows strips, lays them out and carries out what only a window can (its look,
// its size, its place, the tool windows, the questions it asks the user). A session without a view
// (logic tests) skips all of it.

#include "core/Command.h"
#include "core/WindowTwips.h"

#include <QString>
#include <cstdint>

class QWidget;

class MixerView
{
public:
    virtual ~MixerView() = default;

    // The first activation, around the session's own steps: before them (activation handling and the
    // tray), after the settings and texts are in the menu (their effect on the window, the layout), and
    // at the end (hidden when it starts hidden, back at its place).
    virtual void startingUp() = 0;
    virtual void settingsReady() = 0;
    virtual void startedUp() = 0;

    // A command about the window's look, size or place (Always On-Top, Single Slider Mode, Tiny...).
    virtual void runViewCommand(Command command) = 0;
    virtual void openTool(Command command) = 0;
    // A setting the settings window shows changed.
    virtual void settingsChanged() = 0;
    virtual void focusSettingsWindow() = 0;
    virtual bool confirmReset() = 0;
    virtual void showDeviceName(const QString& name) = 0;
    virtual void showPopupMenu() = 0;
    virtual void beep() = 0;

    virtual bool windowShown() const = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void focusSelectedSlider() = 0;

    // The strips' states changed; rebuilt: the set of lines changed, so the layout follows.
    virtual void stripsChanged(bool rebuilt) = 0;
    // A refresh read the master's mute and the special control: the tray icon, the special's colour.
    virtual void masterMarksChanged() = 0;
    // The language file was read: its texts are in the menu and UiTexts.
    virtual void languageLoaded() = 0;

    virtual void setBackgroundColor(std::int32_t color) = 0;
    virtual void relayoutAndPaint() = 0;
    virtual void setFromSettingsWindow(bool on) = 0;
    virtual QWidget* mainWindow() = 0;

    // Shutdown: the window's place to store, then the tool windows and the tray go, the window hides.
    virtual WindowTwips windowTwips() const = 0;
    virtual void closeTools() = 0;
    virtual void closed() = 0;
};
