#include "SessionBus.h"

#include "WaitUntil.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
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

bool SessionBus::start(const QStringList& serviceFolders, const QProcessEnvironment& env)
{
    if (!m_dir.isValid())
        return false;
    const QString config = m_dir.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString services;
    for (const QString& folder : serviceFolders)
        services += QStringLiteral("  <servicedir>%1</servicedir>\n").arg(folder.toHtmlEscaped());
    file.write(
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n%2"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(address(), services)
            .toUtf8());
    file.close();
    if (!m_daemon.start({QStringLiteral("dbus-daemon"), QStringLiteral("--config-file=") + config,
                         QStringLiteral("--nofork"), QStringLiteral("--nopidfile")},
                        env, m_dir.filePath(QStringLiteral("daemon.log"))))
        return false;
    return waitUntil(
        [this] {
            if (!QFile::exists(m_dir.filePath(QStringLiteral("bus"))))
                return false;
            const QString name = QStringLiteral("sonabar-bus-probe");
            const bool up = QDBusConnection::connectToBus(address(), name).isConnected();
            QDBusConnection::disconnectFromBus(name);
            return up;
        },
        kStartWaitMs, 20);
}

void SessionBus::stop()
{
    m_daemon.end();
}
