#pragma once
// A private D-Bus session bus for one test: its own dbus-daemon on a socket in a temporary folder,
// ended by its pid. Nothing outside the test reaches it, and it reaches nothing outside.

#include "ChildProcess.h"

#include <QString>
#include <QTemporaryDir>

class SessionBus
{
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    static bool available(); // dbus-daemon is installed

    // Starts the daemon and waits until it takes connections.
    bool start();
    void stop();
    // For DBUS_SESSION_BUS_ADDRESS or QDBusConnection::connectToBus.
    QString address() const;
    QString log() const { return m_daemon.log(); }

private:
    QTemporaryDir m_dir;
    ChildProcess m_daemon;
};
