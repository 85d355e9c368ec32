#pragma once
// GNOME Shell as its users have it, for one end-to-end test: the shell with its AppIndicator extension
// (enabled in the shell's own settings, a keyfile of the session's) on the session's Xvfb display as an
// X11 window manager and compositor, or headless as a Wayland compositor with a virtual monitor. It
// runs on the session's private bus with a private system bus beside it, and the bus starts the
// shell's own notification service. Input goes in as users' tools send it: xdotool on X11, the
// shell's remote desktop interface (as a remote desktop client) on Wayland; the screen comes from the
// X server or from the shell's Screenshot interface.

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "SessionBus.h"

#include <QDBusConnection>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

class GnomeShell
{
public:
    enum class Backend
    {
        X11,
        Wayland
    };
    static constexpr const char* kExtension = "ubuntu-appindicators@ubuntu.com";

    explicit GnomeShell(DesktopSession& session);
    ~GnomeShell();
    GnomeShell(const GnomeShell&) = delete;
    GnomeShell& operator=(const GnomeShell&) = delete;

    // Why this desktop cannot start here (a program or the extension missing); empty when it can.
    static QString missing();
    // The bus services the shell needs (its notification daemon): for DesktopSession::startBus.
    QString serviceFolder() const;

    // Starts the shell (after the session's bus and sound, and its display for X11), waits until the
    // extension hosts StatusNotifierItems and leaves the overview the shell starts in. On Wayland the
    // session's programs use the shell's display from then on.
    bool start(Backend backend);
    Backend backend() const { return m_backend; }
    QSize screenSize() const { return {kWidth, kHeight}; }

    QImage grab(const QRect& area);
    // Buttons as X numbers them (1 left, 2 middle, 3 right); count 2 for a double click.
    bool click(QPoint at, int button, int count = 1);
    // Wheel notches over a point, away from the user negative; false where the shell cannot be sent
    // any (Xvfb's pointers have no scroll axes, and the shell reads only those).
    bool scroll(QPoint at, int notches);
    // One key: "Escape", "Down", "Up", "Return".
    bool key(const QString& name);

    // Whether a window of that title is on the screen, as the shell lists its windows.
    bool windowShown(const QString& title);
    // The extension off or on again, through the shell's own interface (as the Extensions app does).
    bool setExtensionEnabled(bool enabled);

    QDBusConnection& bus() { return m_bus; }
    QString log() const;

    static constexpr int kWidth = 1280, kHeight = 800;

private:
    bool writeSettings();
    bool waitForHost();
    QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& args = {});
    bool remoteDesktop(const QString& method, const QVariantList& args);
    bool movePointer(QPoint to);

    DesktopSession& m_session;
    QTemporaryDir m_dir;
    SessionBus m_systemBus;
    ChildProcess m_shell;
    Backend m_backend = Backend::X11;
    QDBusConnection m_bus;
    QString m_remoteSession;
    int m_shots = 0;
};
