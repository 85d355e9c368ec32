#include "SessionBus.h"

#include "WaitUntil.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

constexpr int kStartWaitMs = 10000;

} // namespace

SessionBus::SessionBus() : m_dir(QDir::tempPath() + QStringLiteral("/sonabar-bus-XXXXXX")) {}

SessionBus::~SessionBus()
{
    stop();
}

bool SessionBus::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

QString SessionBus::address() const
{
    return QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus"));
}

bool SessionBus::start()
{
    if (!m_dir.isValid())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!m_daemon.start({QStringLiteral("dbus-daemon"), QStringLiteral("--session"),
                         QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                         QStringLiteral("--address=") + address()},
                        env, m_dir.filePath(QStringLiteral("daemon.log"))))
        return false;
    const QString probeName = QStringLiteral("sonabar-bus-probe-") + m_dir.path();
    const bool up = waitUntil(
        [&] {
            if (!QFile::exists(m_dir.filePath(QStringLiteral("bus"))))
                return false;
            const bool connected = QDBusConnection::connectToBus(address(), probeName).isConnected();
            QDBusConnection::disconnectFromBus(probeName);
            return connected;
        },
        kStartWaitMs, 20);
    return up && m_daemon.running();
}

void SessionBus::stop()
{
    m_daemon.end();
}
