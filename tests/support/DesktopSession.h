#pragma once
// A private desktop for one end-to-end test: an Xvfb display of its own (a free display number chosen
// by the server itself), optionally the `trayer` tray host on it, a private PulseAudio server, and the
// real Sonabar program started as a user would start it, from a copy in the session's own folder so that
// its data folder (and Sonabar.ini) is the session's alone. The program sees only these: DISPLAY,
// PULSE_SERVER, a private HOME, XDG_RUNTIME_DIR and XDG_CONFIG_HOME, and a session bus only when the
// test starts a private one (otherwise an address where no bus answers).
// Every process it starts it ends by its pid, in reverse order, also when the test fails.

#include "ChildProcess.h"
#include "PulseServer.h"
#include "SessionBus.h"
#include "XDisplay.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

class DesktopSession
{
public:
    using WindowId = XDisplay::WindowId;
    static constexpr int kWaitMs = 15000; // generous: tests may share the machine with many others

    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The first program this kind of session needs that is not installed; empty when all are there.
    static QString missingProgram(bool withTray);
    // The program under test, as built.
    static QString builtProgram();

    // The mouse pointer starts in the bottom left corner, away from every window and the tray.
    bool startDisplay(QSize screen = {1024, 768});
    bool startTray();
    // openbox as the window manager: it frames, places and activates the windows, moves and sizes them
    // for the program. False when it is not installed or did not take the screen.
    bool startWindowManager();
    bool startSound(const QStringList& streams = {QStringLiteral("Wave"), QStringLiteral("Music")});
    PulseServer& sound() { return m_sound; }
    const PulseServer& sound() const { return m_sound; }

    // A private session bus for the program (before startSonabar); the services of serviceFolders start
    // on it with this session's variables.
    bool startBus(const QStringList& serviceFolders = {});
    SessionBus& bus() { return m_bus; }

    // The folder of the session's copy of the program: put Language.txt or Sonabar.ini here first.
    QString programFolder() const;
    // A portable copy keeps its settings beside itself (a `portable` marker goes with it); an installed
    // one in $XDG_CONFIG_HOME/sonabar.
    enum class Copy
    {
        Portable,
        Installed
    };
    bool startSonabar(const QStringList& args = {}, Copy copy = Copy::Portable);
    // $XDG_CONFIG_HOME/sonabar of the session: where an installed copy keeps its settings.
    QString userDataFolder() const;
    // Another start of the program with these arguments, waited for; the exit code (empty when it did
    // not end within ms or did not start) and its two outputs.
    struct Run
    {
        std::optional<int> exitCode;
        QString out, err;
    };
    Run runSonabar(const QStringList& args, int ms = kWaitMs);
    // The exit command from outside (SIGTERM runs the normal shutdown); the wait status once it ended.
    std::optional<int> stopSonabar(int waitMs = kWaitMs);
    ChildProcess& sonabar() { return m_sonabar; }

    XDisplay& x() { return m_x; }
    const XDisplay& x() const { return m_x; }
    QString displayName() const { return m_displayName; }
    // What a child needs to reach this display and sound server.
    QProcessEnvironment environment() const;
    // A variable for every program started from now on (a session bus, XDG_DATA_DIRS).
    void setVariable(const QString& name, const QString& value) { m_variables.insert(name, value); }

    // Sonabar's main window (titled "Sonabar"), shown or not; 0 while there is none.
    WindowId mainWindow() const;
    // Waits until the main window is shown and on the screen (past the start-up's off-screen show).
    WindowId waitForMainWindow(int ms = kWaitMs);
    bool mainWindowShown() const;
    // trayer's panel, and Sonabar's icon embedded in it; 0 while there is none.
    WindowId trayPanel() const;
    WindowId trayIcon() const;
    // Sonabar's pop-up menu while one is shown (the tallest of its shown pop-ups, so never a tool-tip);
    // 0 otherwise.
    WindowId popupMenu() const;

    QImage grabMainWindow() const { return m_x.grabWindow(mainWindow()); }
    // The window's picture once it has stayed the same for quietMs (it is painted after it maps);
    // null when it did not settle.
    QImage settledPicture(WindowId window, int quietMs = 150) const;

    // Runs xdotool on this display, pactl against this sound server; false when it failed or hung.
    bool xdotool(const QStringList& args) { return runTool(QStringLiteral("xdotool"), args); }
    bool pactl(const QStringList& args) { return runTool(QStringLiteral("pactl"), args); }
    // Gives the main window the keyboard focus (there is no window manager to do it).
    bool focusMainWindow();
    // One key stroke such as "End" or "shift+F4", the modifiers held down around it as a user does
    // (xdotool's own "key shift+F4" lets go of SHIFT before F4).
    bool key(const QString& stroke);
    bool click(QPoint at, int button);

    // Polls done() until it holds or ms have passed.
    static bool waitUntil(const std::function<bool()>& done, int ms = kWaitMs);
    // The outputs of every process so far, for failure messages.
    QString logs() const;

private:
    bool runTool(const QString& program, const QStringList& args);
    QString programCopy(Copy kind);

    QTemporaryDir m_dir;
    ChildProcess m_xvfb, m_windowManager, m_tray, m_sonabar;
    PulseServer m_sound;
    SessionBus m_bus;
    bool m_busStarted = false;
    XDisplay m_x;
    QString m_displayName;
    QProcessEnvironment m_variables;
};
