#include "DesktopSession.h"

#include "WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 5;
constexpr int kCommandMs = 10000;

// Reads the display number that `Xvfb -displayfd` writes once it accepts clients.
QString readDisplayNumber(int fd, int ms)
{
    QByteArray text;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !text.contains('\n')) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buf[32];
        const auto n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, n);
    }
    return text.contains('\n') ? QString::fromLatin1(text.trimmed()) : QString();
}

} // namespace

DesktopSession::DesktopSession() : m_dir(QDir::tempPath() + QStringLiteral("/sonabar-desktop-XXXXXX")) {}

DesktopSession::~DesktopSession()
{
    // Last started, first ended: the program before its tray, sound server and display.
    m_sonabar.end(kWaitMs);
    m_tray.end();
    m_windowManager.end();
    m_bus.stop();
    m_sound.stop();
    m_x.close();
    m_xvfb.end();
}

QString DesktopSession::missingProgram(bool withTray)
{
    QStringList needed{QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("pulseaudio"),
                       QStringLiteral("pactl"), QStringLiteral("pacat")};
    if (withTray)
        needed << QStringLiteral("trayer");
    for (const QString& p : needed)
        if (QStandardPaths::findExecutable(p).isEmpty())
            return p;
    return {};
}

QString DesktopSession::builtProgram()
{
    return QStringLiteral(SONABAR_BUILD_DIR "/sonabar");
}

QString DesktopSession::programFolder() const
{
    return m_dir.filePath(QStringLiteral("app"));
}

QProcessEnvironment DesktopSession::environment() const
{
    // The sound server's environment already holds the private HOME, XDG folders and PULSE_SERVER. The
    // session bus is the test's own or one that is not there, never the desktop's: without one the tray
    // icon is an XEmbed one.
    QProcessEnvironment env = m_sound.environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               m_busStarted ? m_bus.address() : QStringLiteral("unix:path=") + m_dir.filePath("no-bus"));
    for (const char* name :
         {"XAUTHORITY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_LOGGING_RULES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DISPLAY"), m_displayName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(m_variables);
    return env;
}

bool DesktopSession::startDisplay(QSize screen)
{
    if (!m_dir.isValid())
        return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    const bool started =
        m_xvfb.start({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QStringLiteral("3"),
                      QStringLiteral("-screen"), QStringLiteral("0"), size, QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-noreset")},
                     QProcessEnvironment::systemEnvironment(), m_dir.filePath("xvfb.log"), fds[1]);
    ::close(fds[1]);
    const QString number = started ? readDisplayNumber(fds[0], kWaitMs) : QString();
    ::close(fds[0]);
    if (number.isEmpty())
        return false;
    m_displayName = QLatin1Char(':') + number;
    if (!waitUntil([this] { return m_x.open(m_displayName); }, kWaitMs))
        return false;
    m_x.movePointer({0, screen.height() - 1});
    return true;
}

bool DesktopSession::startTray()
{
    if (!m_tray.start({QStringLiteral("trayer"), QStringLiteral("--edge"), QStringLiteral("top"),
                       QStringLiteral("--align"), QStringLiteral("right"), QStringLiteral("--widthtype"),
                       QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("120"),
                       QStringLiteral("--height"), QStringLiteral("36")},
                      environment(), m_dir.filePath("trayer.log")))
        return false;
    // The tray exists for Qt once it owns the selection; its panel is what a user looks at.
    return waitUntil(
        [this] {
            return m_x.selectionOwned("_NET_SYSTEM_TRAY_S0") && trayPanel() && m_x.viewable(trayPanel());
        },
        kWaitMs);
}

bool DesktopSession::startWindowManager()
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        return false;
    // A configuration folder of the test's own: no user's or system's autostart, menus or key bindings.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath("no-config"));
    if (!m_windowManager.start({QStringLiteral("openbox"), QStringLiteral("--sm-disable")}, env,
                               m_dir.filePath("openbox.log")))
        return false;
    return waitUntil([this] { return m_x.selectionOwned("WM_S0"); }, kWaitMs);
}

bool DesktopSession::startSound(const QStringList& streams)
{
    if (!m_sound.start())
        return false;
    for (const QString& s : streams)
        if (!m_sound.addStream(s))
            return false;
    return true;
}

bool DesktopSession::startBus(const QStringList& serviceFolders)
{
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    m_busStarted = m_bus.start(serviceFolders,
                               serviceFolders.isEmpty() ? QProcessEnvironment::systemEnvironment() : env);
    return m_busStarted;
}

QString DesktopSession::programCopy(Copy kind)
{
    QDir().mkpath(programFolder());
    const QString copy = programFolder() + QStringLiteral("/sonabar");
    // The program's folder is the folder of the file it was started from: a hard link serves as a copy.
    if (!QFile::exists(copy) &&
        ::link(QFile::encodeName(builtProgram()).constData(), QFile::encodeName(copy).constData()) != 0 &&
        !QFile::copy(builtProgram(), copy))
        return {};
    if (kind == Copy::Portable &&
        !QFile(programFolder() + QStringLiteral("/portable")).open(QIODevice::WriteOnly))
        return {};
    return copy;
}

bool DesktopSession::startSonabar(const QStringList& args, Copy kind)
{
    const QString copy = programCopy(kind);
    return !copy.isEmpty() &&
           m_sonabar.start(QStringList{copy} + args, environment(), m_dir.filePath("sonabar.log"));
}

DesktopSession::Run DesktopSession::runSonabar(const QStringList& args, int ms)
{
    Run run;
    QProcess p;
    p.setProcessEnvironment(environment());
    ChildProcess::dieWithTest(p);
    p.start(programCopy(Copy::Portable), args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(1000);
        return run;
    }
    if (p.exitStatus() == QProcess::NormalExit)
        run.exitCode = p.exitCode();
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

QString DesktopSession::userDataFolder() const
{
    return environment().value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/sonabar");
}

std::optional<int> DesktopSession::stopSonabar(int waitMs)
{
    return m_sonabar.end(waitMs);
}

DesktopSession::WindowId DesktopSession::mainWindow() const
{
    return m_x.findTopLevel([this](WindowId w) {
        return m_x.name(w) == QStringLiteral("Sonabar") && m_x.instanceName(w) == QStringLiteral("sonabar");
    });
}

bool DesktopSession::mainWindowShown() const
{
    const WindowId w = mainWindow();
    return w && m_x.viewable(w) && QRect(QPoint(0, 0), m_x.screenSize()).contains(m_x.geometry(w));
}

DesktopSession::WindowId DesktopSession::waitForMainWindow(int ms)
{
    return waitUntil([this] { return mainWindowShown(); }, ms) ? mainWindow() : 0;
}

DesktopSession::WindowId DesktopSession::trayPanel() const
{
    return m_x.findTopLevel([this](WindowId w) {
        return m_x.name(w) == QStringLiteral("panel") && m_x.instanceName(w) == QStringLiteral("panel");
    });
}

DesktopSession::WindowId DesktopSession::trayIcon() const
{
    const WindowId panel = trayPanel();
    if (!panel)
        return 0;
    for (WindowId w : m_x.descendants(panel))
        if (m_x.instanceName(w) == QStringLiteral("sonabar") && m_x.viewable(w))
            return w;
    return 0;
}

DesktopSession::WindowId DesktopSession::popupMenu() const
{
    constexpr int kMinMenuHeight = 100; // the pop-up menu has a dozen items, a tool-tip one line
    WindowId menu = 0;
    int tallest = kMinMenuHeight;
    for (WindowId w : m_x.topLevels()) {
        if (m_x.instanceName(w) != QStringLiteral("sonabar") || !m_x.overrideRedirect(w) || !m_x.viewable(w))
            continue;
        if (const int h = m_x.geometry(w).height(); h >= tallest) {
            menu = w;
            tallest = h;
        }
    }
    return menu;
}

QImage DesktopSession::settledPicture(WindowId window, int quietMs) const
{
    QImage last;
    QElapsedTimer quiet;
    quiet.start();
    const bool settled = waitUntil([&] {
        const QImage now = m_x.grabWindow(window);
        if (now.isNull() || now != last) {
            last = now;
            quiet.restart();
        }
        return !last.isNull() && quiet.elapsed() >= quietMs;
    });
    return settled ? last : QImage();
}

bool DesktopSession::runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(environment());
    ChildProcess::dieWithTest(p);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(kCommandMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool DesktopSession::focusMainWindow()
{
    const WindowId w = mainWindow();
    return w && xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(w)});
}

bool DesktopSession::key(const QString& stroke)
{
    QStringList modifiers = stroke.split(QLatin1Char('+'));
    const QString last = modifiers.takeLast();
    QStringList args;
    for (const QString& m : modifiers)
        args << QStringLiteral("keydown") << m;
    args << QStringLiteral("key") << last;
    for (auto m = modifiers.crbegin(); m != modifiers.crend(); ++m)
        args << QStringLiteral("keyup") << *m;
    return xdotool(args);
}

bool DesktopSession::click(QPoint at, int button)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QString::number(button)});
}

bool DesktopSession::waitUntil(const std::function<bool()>& done, int ms)
{
    return ::waitUntil(done, ms, kPollMs);
}

QString DesktopSession::logs() const
{
    QString text;
    for (const char* name : {"xvfb.log", "openbox.log", "trayer.log", "sonabar.log"}) {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::ReadOnly))
            text += QStringLiteral("--- %1\n").arg(QString::fromLatin1(name)) +
                    QString::fromLocal8Bit(f.readAll());
    }
    if (m_busStarted)
        text += QStringLiteral("--- dbus-daemon\n") + m_bus.log();
    return text + QStringLiteral("--- pulseaudio\n") + m_sound.log();
}
