#pragma once
// KDE Plasma as its users have it, for one end-to-end test, on the session's Xvfb display and private
// bus: kwin_x11 (or openbox) as the window manager, the activity manager, kded5 with its
// StatusNotifierItem watcher, and plasmashell with its first-start layout: a bottom panel whose system
// tray hosts the items, and Plasma's own notification server. Every process ends with the test.

#include "ChildProcess.h"
#include "DesktopSession.h"

#include <QDBusConnection>
#include <QString>
#include <QTemporaryDir>

class PlasmaDesktop
{
public:
    explicit PlasmaDesktop(DesktopSession& session);
    ~PlasmaDesktop();
    PlasmaDesktop(const PlasmaDesktop&) = delete;
    PlasmaDesktop& operator=(const PlasmaDesktop&) = delete;

    // Why this desktop cannot start here (a program or Plasma's desktop layout missing); empty when it
    // can.
    static QString missing();

    // Starts it all (after the session's display, sound and bus) and waits until the tray hosts items
    // and the notification server runs.
    bool start();
    // The watcher's module in kded5 unloaded or loaded again, as at the start of a session.
    bool setWatcherLoaded(bool loaded);

    QDBusConnection& bus() { return m_bus; }
    QString log() const;

private:
    bool waitForHost();

    DesktopSession& m_session;
    QTemporaryDir m_dir;
    ChildProcess m_windowManager, m_activities, m_kded, m_shell;
    QDBusConnection m_bus;
};
