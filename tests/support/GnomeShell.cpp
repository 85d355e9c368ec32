#include "GnomeShell.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <map>

namespace {

const QString kExtensionFolder =
    QStringLiteral("/usr/share/gnome-shell/extensions/") + QString::fromLatin1(GnomeShell::kExtension);
const QString kNotificationService =
    QStringLiteral("/usr/share/dbus-1/services/org.gnome.Shell.Notifications.service");
const QString kRemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kRemoteSession = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
constexpr int kCallMs = 5000;
// Between the clicks of a double click. Wider gaps lose the second click on Wayland: the menu the
// first one opened takes it.
constexpr int kClickGapMs = 20;
constexpr int kFarAway = 100000; // a relative move this far pins the pointer to the screen's corner

// Linux input codes of the buttons (BTN_LEFT, BTN_MIDDLE, BTN_RIGHT) and the keys' X key symbols.
int evdevButton(int button)
{
    switch (button) {
    case 1:
        return 0x110;
    case 2:
        return 0x112;
    case 3:
        return 0x111;
    }
    return 0;
}

uint keysym(const QString& name)
{
    static const std::map<QString, uint> kKeys = {{QStringLiteral("Escape"), 0xff1b},
                                                  {QStringLiteral("Return"), 0xff0d},
                                                  {QStringLiteral("Up"), 0xff52},
                                                  {QStringLiteral("Down"), 0xff54}};
    const auto k = kKeys.find(name);
    return k == kKeys.end() ? 0 : k->second;
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

GnomeShell::GnomeShell(DesktopSession& session)
    : m_session(session), m_dir(QDir::tempPath() + QStringLiteral("/sonabar-gnome-XXXXXX")), m_bus(QString())
{
}

GnomeShell::~GnomeShell()
{
    if (m_bus.isConnected())
        QDBusConnection::disconnectFromBus(m_bus.name());
    m_shell.end(DesktopSession::kWaitMs);
    m_systemBus.stop();
}

QString GnomeShell::missing()
{
    for (const char* program : {"gnome-shell", "gjs", "dbus-daemon", "Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return QString::fromLatin1(program) + QStringLiteral(" is not installed");
    if (!QFile::exists(kExtensionFolder + QStringLiteral("/metadata.json")))
        return QStringLiteral("the AppIndicator extension (gnome-shell-extension-appindicator) is not "
                              "installed");
    if (!QFile::exists(kNotificationService))
        return QStringLiteral("the shell's notification service is not installed");
    return {};
}

QString GnomeShell::serviceFolder() const
{
    const QString folder = m_dir.filePath(QStringLiteral("services"));
    QDir().mkpath(folder);
    QFile::copy(kNotificationService, folder + QStringLiteral("/org.gnome.Shell.Notifications.service"));
    return folder;
}

bool GnomeShell::writeSettings()
{
    // The keyfile settings back end: the shell's settings in one file of the session's, no dconf
    // service needed. The welcome tour would cover the screen, and the notice that there is no lock
    // screen without a display manager the level's notices (it shows once a user).
    const QProcessEnvironment env = m_session.environment();
    const QString data = env.value(QStringLiteral("XDG_DATA_HOME"),
                                   env.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share"));
    return writeFile(data + QStringLiteral("/gnome-shell/lock-warning-shown"), {}) &&
           writeFile(env.value(QStringLiteral("XDG_CONFIG_HOME")) +
                         QStringLiteral("/glib-2.0/settings/keyfile"),
                     QStringLiteral("[org/gnome/shell]\n"
                                    "enabled-extensions=['%1']\n"
                                    "welcome-dialog-last-shown-version='999'\n")
                         .arg(QString::fromLatin1(kExtension))
                         .toUtf8());
}

bool GnomeShell::start(Backend backend)
{
    m_backend = backend;
    if (!m_dir.isValid() || !writeSettings() || !m_systemBus.start())
        return false;
    m_session.setVariable(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    m_session.setVariable(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    m_session.setVariable(QStringLiteral("XDG_SESSION_DESKTOP"), QStringLiteral("gnome"));
    m_session.setVariable(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_session.setVariable(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
    QProcessEnvironment env = m_session.environment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBus.address());
    QStringList args{QStringLiteral("gnome-shell")};
    if (backend == Backend::X11) {
        m_session.setVariable(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        args << QStringLiteral("--x11") << QStringLiteral("--sm-disable");
    } else {
        const QString display = QStringLiteral("sonabar-wayland-0");
        args << QStringLiteral("--headless") << QStringLiteral("--wayland") << QStringLiteral("--no-x11")
             << QStringLiteral("--virtual-monitor") << QStringLiteral("%1x%2").arg(kWidth).arg(kHeight)
             << QStringLiteral("--wayland-display=") + display;
        env.remove(QStringLiteral("DISPLAY"));
        m_session.setVariable(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        m_session.setVariable(QStringLiteral("WAYLAND_DISPLAY"), display);
        m_session.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    }
    if (!m_shell.start(args, env, m_dir.filePath(QStringLiteral("shell.log"))))
        return false;
    const QString name = QStringLiteral("gnome-shell-probe-%1").arg(quintptr(this));
    m_bus = QDBusConnection::connectToBus(m_session.bus().address(), name);
    if (!m_bus.isConnected() || !waitForHost())
        return false;
    if (backend == Backend::Wayland) {
        // The screenshot tool's name, which the shell lets take pictures, and the desktop portal's,
        // which it lets list the windows.
        for (const char* owned : {"org.gnome.Screenshot", "org.freedesktop.impl.portal.desktop.gnome"})
            if (!m_bus.registerService(QString::fromLatin1(owned)))
                return false;
        const QDBusMessage created = call(kRemoteDesktop, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                          kRemoteDesktop, QStringLiteral("CreateSession"));
        if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
            return false;
        m_remoteSession = created.arguments().constFirst().value<QDBusObjectPath>().path();
        if (!remoteDesktop(QStringLiteral("Start"), {}))
            return false;
    }
    // The shell starts in its overview; a click on Activities leaves it, and the screen settles.
    const auto overview = [this] {
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.gnome.Shell") << QStringLiteral("OverviewActive");
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, kCallMs);
        return !reply.arguments().isEmpty() &&
               reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    };
    constexpr int kOverviewMs = 3000;
    const QPoint activities(40, 15); // the top bar's first button
    // Clicks while it still opens go unheard: again until it closes.
    if (DesktopSession::waitUntil(overview, kOverviewMs) && !DesktopSession::waitUntil([&] {
            return click(activities, 1) && DesktopSession::waitUntil([&] { return !overview(); }, 1000);
        }))
        return false;
    return DesktopSession::waitUntil([&] {
        const QImage before = grab(QRect(0, 0, kWidth, kHeight));
        DesktopSession::waitUntil([] { return false; }, 300);
        return !before.isNull() && grab(QRect(0, 0, kWidth, kHeight)) == before;
    });
}

bool GnomeShell::waitForHost()
{
    return DesktopSession::waitUntil([this] {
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

QDBusMessage GnomeShell::call(const QString& service, const QString& path, const QString& interface,
                              const QString& method, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return m_bus.call(m, QDBus::Block, kCallMs);
}

bool GnomeShell::remoteDesktop(const QString& method, const QVariantList& args)
{
    const QDBusMessage reply = call(kRemoteDesktop, m_remoteSession, kRemoteSession, method, args);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool GnomeShell::movePointer(QPoint to)
{
    // Relative moves, as a remote desktop client without a screen cast sends them: first into the
    // bottom right corner (the top left one opens the overview), then to the point.
    return remoteDesktop(QStringLiteral("NotifyPointerMotionRelative"),
                         {double(kFarAway), double(kFarAway)}) &&
           remoteDesktop(QStringLiteral("NotifyPointerMotionRelative"),
                         {double(to.x() - (kWidth - 1)), double(to.y() - (kHeight - 1))});
}

QImage GnomeShell::grab(const QRect& area)
{
    if (m_backend == Backend::X11)
        return m_session.x().grab(area);
    const QString file = m_dir.filePath(QStringLiteral("shot-%1.png").arg(++m_shots));
    const QDBusMessage reply =
        call(QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("/org/gnome/Shell/Screenshot"),
             QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("ScreenshotArea"),
             {area.x(), area.y(), area.width(), area.height(), false, file});
    QImage image;
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool())
        image.load(file);
    QFile::remove(file);
    return image.convertToFormat(QImage::Format_RGB32);
}

bool GnomeShell::click(QPoint at, int button, int count)
{
    if (m_backend == Backend::X11)
        return m_session.xdotool(
            {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
             QStringLiteral("--delay"), QString::number(kClickGapMs), QString::number(button)});
    if (!movePointer(at))
        return false;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            DesktopSession::waitUntil([] { return false; }, kClickGapMs);
        if (!remoteDesktop(QStringLiteral("NotifyPointerButton"), {evdevButton(button), true}) ||
            !remoteDesktop(QStringLiteral("NotifyPointerButton"), {evdevButton(button), false}))
            return false;
    }
    return true;
}

bool GnomeShell::scroll(QPoint at, int notches)
{
    if (m_backend == Backend::X11)
        return false;
    if (!movePointer(at))
        return false;
    for (int i = 0; i < std::abs(notches); ++i)
        if (!remoteDesktop(QStringLiteral("NotifyPointerAxisDiscrete"), {0u, notches < 0 ? -1 : 1}))
            return false;
    return true;
}

bool GnomeShell::key(const QString& name)
{
    if (m_backend == Backend::X11)
        return m_session.xdotool({QStringLiteral("key"), name});
    const uint sym = keysym(name);
    return sym != 0 && remoteDesktop(QStringLiteral("NotifyKeyboardKeysym"), {sym, true}) &&
           remoteDesktop(QStringLiteral("NotifyKeyboardKeysym"), {sym, false});
}

bool GnomeShell::windowShown(const QString& title)
{
    if (m_backend == Backend::X11) {
        if (title.isEmpty())
            return false;
        const auto w = m_session.x().findTopLevel([&](XDisplay::WindowId id) {
            return m_session.x().name(id) == title && m_session.x().viewable(id);
        });
        return w != 0;
    }
    const QDBusMessage reply =
        call(QStringLiteral("org.gnome.Shell.Introspect"), QStringLiteral("/org/gnome/Shell/Introspect"),
             QStringLiteral("org.gnome.Shell.Introspect"), QStringLiteral("GetWindows"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // a{ta{sv}}: each window's id and properties.
    const QDBusArgument windows = reply.arguments().constFirst().value<QDBusArgument>();
    windows.beginMap();
    bool found = false;
    while (!windows.atEnd()) {
        qulonglong id = 0;
        QVariantMap properties;
        windows.beginMapEntry();
        windows >> id >> properties;
        windows.endMapEntry();
        if (properties.value(QStringLiteral("title")).toString() == title &&
            !properties.value(QStringLiteral("is-hidden")).toBool())
            found = true;
    }
    windows.endMap();
    return found;
}

bool GnomeShell::setExtensionEnabled(bool enabled)
{
    const QDBusMessage reply =
        call(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
             QStringLiteral("org.gnome.Shell.Extensions"),
             enabled ? QStringLiteral("EnableExtension") : QStringLiteral("DisableExtension"),
             {QString::fromLatin1(kExtension)});
    return reply.type() == QDBusMessage::ReplyMessage && (!enabled || waitForHost());
}

QString GnomeShell::log() const
{
    return QStringLiteral("--- gnome-shell\n") + m_shell.log() + QStringLiteral("--- system bus\n") +
           m_systemBus.log();
}
