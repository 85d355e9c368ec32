#include "PlasmaDesktop.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString kShellPackage = QStringLiteral("/usr/share/plasma/shells/org.kde.plasma.desktop");

// kactivitymanagerd is not on the PATH: it lives in the multiarch libexec folder.
QString activityManager()
{
    for (const QString& dir : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const QString path = QStringLiteral("/usr/lib/%1/libexec/kactivitymanagerd").arg(dir);
            QFile::exists(path))
            return path;
    return QFile::exists(QStringLiteral("/usr/libexec/kactivitymanagerd"))
               ? QStringLiteral("/usr/libexec/kactivitymanagerd")
               : QString();
}

QString windowManager()
{
    for (const char* wm : {"kwin_x11", "openbox"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(wm)).isEmpty())
            return QString::fromLatin1(wm);
    return {};
}

} // namespace

PlasmaDesktop::PlasmaDesktop(DesktopSession& session)
    : m_session(session), m_dir(QDir::tempPath() + QStringLiteral("/sonabar-plasma-XXXXXX")), m_bus(QString())
{
}

PlasmaDesktop::~PlasmaDesktop()
{
    if (m_bus.isConnected())
        QDBusConnection::disconnectFromBus(m_bus.name());
    m_shell.end(DesktopSession::kWaitMs);
    m_kded.end();
    m_activities.end();
    m_windowManager.end();
}

QString PlasmaDesktop::missing()
{
    for (const char* program : {"plasmashell", "kded5", "dbus-daemon", "Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return QString::fromLatin1(program) + QStringLiteral(" is not installed");
    if (windowManager().isEmpty())
        return QStringLiteral("neither kwin_x11 nor openbox is installed");
    if (activityManager().isEmpty())
        return QStringLiteral("kactivitymanagerd is not installed");
    if (!QFile::exists(kShellPackage + QStringLiteral("/metadata.json")) &&
        !QFile::exists(kShellPackage + QStringLiteral("/metadata.desktop")))
        return QStringLiteral("Plasma's desktop layout (plasma-desktop) is not installed");
    return {};
}

bool PlasmaDesktop::start()
{
    if (!m_dir.isValid())
        return false;
    m_session.setVariable(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    m_session.setVariable(QStringLiteral("XDG_SESSION_DESKTOP"), QStringLiteral("KDE"));
    m_session.setVariable(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    m_session.setVariable(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    m_session.setVariable(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    m_session.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QProcessEnvironment env = m_session.environment();
    const QString wm = windowManager();
    QStringList wmArgs{wm};
    if (wm == QLatin1String("openbox"))
        wmArgs << QStringLiteral("--sm-disable");
    if (!m_windowManager.start(wmArgs, env, m_dir.filePath(QStringLiteral("wm.log"))) ||
        !DesktopSession::waitUntil([this] { return m_session.x().selectionOwned("WM_S0"); }))
        return false;
    if (!m_activities.start({activityManager()}, env, m_dir.filePath(QStringLiteral("activities.log"))) ||
        !m_kded.start({QStringLiteral("kded5")}, env, m_dir.filePath(QStringLiteral("kded.log"))))
        return false;
    m_bus = QDBusConnection::connectToBus(m_session.bus().address(),
                                          QStringLiteral("plasma-probe-%1").arg(quintptr(this)));
    // kded5 loads the watcher at a session's second phase, which the session manager starts; here the
    // test asks for it.
    if (!m_bus.isConnected() || !DesktopSession::waitUntil([this] {
            return m_bus.interface()->isServiceRegistered(QStringLiteral("org.kde.kded5")).value() &&
                   m_bus.interface()->isServiceRegistered(QStringLiteral("org.kde.ActivityManager")).value();
        }))
        return false;
    if (!setWatcherLoaded(true))
        return false;
    if (!m_shell.start({QStringLiteral("plasmashell"), QStringLiteral("--no-respawn")}, env,
                       m_dir.filePath(QStringLiteral("plasmashell.log"))))
        return false;
    return waitForHost() && DesktopSession::waitUntil([this] {
               return m_bus.interface()
                   ->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications"))
                   .value();
           });
}

bool PlasmaDesktop::setWatcherLoaded(bool loaded)
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.kded5"), QStringLiteral("/kded"), QStringLiteral("org.kde.kded5"),
        loaded ? QStringLiteral("loadModule") : QStringLiteral("unloadModule"));
    m << QStringLiteral("statusnotifierwatcher");
    const QDBusMessage reply = m_bus.call(m, QDBus::Block, DesktopSession::kWaitMs);
    return reply.type() == QDBusMessage::ReplyMessage && (!loaded || waitForHost() || !m_shell.pid());
}

bool PlasmaDesktop::waitForHost()
{
    return DesktopSession::waitUntil([this] {
        if (!m_shell.pid())
            return m_bus.interface()
                ->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))
                .value();
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierWatcher")
            << QStringLiteral("IsStatusNotifierHostRegistered");
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, 1000);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
               reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    });
}

QString PlasmaDesktop::log() const
{
    QString text;
    for (const ChildProcess* p : {&m_windowManager, &m_activities, &m_kded, &m_shell})
        text += QStringLiteral("--- %1\n").arg(QFileInfo(p->logPath()).baseName()) + p->log();
    return text;
}
