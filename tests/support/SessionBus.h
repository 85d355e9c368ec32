#pragma once
// A private D-Bus session bus for one test: its own dbus-daemon on a socket in a temporary folder,
// which lets anyone connected own any name and starts no services but those of the folders it is
// given (a desktop's own helpers). Ended by its pid.

#include "ChildProcess.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SessionBus
{
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    static bool available();

    // Starts the daemon and waits until it takes connections (up to 10 s). The services of
    // serviceFolders start on demand with env, as a desktop session's bus starts them.
    bool start(const QStringList& serviceFolders = {},
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    void stop();
    // The address for DBUS_SESSION_BUS_ADDRESS and QDBusConnection::connectToBus.
    QString address() const;
    QString log() const { return m_daemon.log(); }
    // The daemon's pid: a test may stop it (SIGSTOP) to stand for a bus that is slow to answer.
    pid_t pid() const { return m_daemon.pid(); }

private:
    QTemporaryDir m_dir;
    ChildProcess m_daemon;
};
