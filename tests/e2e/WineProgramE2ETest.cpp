// The Windows program (build/win/dist/Sonabar, cross-built by ./setup) run under Wine on a private X
// display with a window manager (openbox), an XEmbed tray (trayer) and a private PulseAudio, which
// Wine's own audio driver plays to. Each test has a Wine prefix of its own and ends its wine server.
// Wine 8's Core Audio reports a fixed level and keeps its mute to itself, so the levels are not checked.
#include "DesktopSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

const QString kShipped = QStringLiteral(SONABAR_BUILD_DIR "/win/dist/Sonabar");
const QString kInstaller = QStringLiteral(SONABAR_BUILD_DIR "/win/sonabar-%1.%2.%3-x64.msi")
                               .arg(SONABAR_VERSION_MAJOR)
                               .arg(SONABAR_VERSION_MINOR)
                               .arg(SONABAR_VERSION_PATCH);

// The first start in a new prefix also starts Wine's services and reads its fonts.
constexpr int kFirstStartMs = 90000;

class WineProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kShipped + QStringLiteral("/sonabar.exe")))
            GTEST_SKIP() << "the Windows program was not cross-built (./setup needs SONABAR_QT_MINGW)";
        for (const char* program : {"wine", "wineserver", "openbox"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed";
        if (const QString missing = DesktopSession::missingProgram(true); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        ASSERT_TRUE(session.startTray()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(windowManager.start({QStringLiteral("openbox")}, session.environment(), log("openbox")));
        ASSERT_TRUE(runWine({QStringLiteral("wineboot"), QStringLiteral("--init")}, 120000).has_value())
            << "the prefix did not boot";
    }
    void TearDown() override
    {
        sonabar.end();
        // The wine server of this prefix and the services it started.
        QProcess server;
        server.setProcessEnvironment(wineEnvironment());
        server.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
        server.waitForFinished(10000);
        windowManager.end();
    }

    QString log(const char* name) const { return dir.filePath(QString::fromLatin1(name) + ".log"); }

    QProcessEnvironment wineEnvironment() const
    {
        QProcessEnvironment env = session.environment();
        env.insert(QStringLiteral("WINEPREFIX"), dir.filePath(QStringLiteral("prefix")));
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("winemenubuilder.exe,winedbg.exe=d"));
        return env;
    }
    // A Windows program run to its end; its exit code, none when it did not end in time.
    std::optional<int> runWine(const QStringList& args, int ms = DesktopSession::kWaitMs)
    {
        ChildProcess p;
        if (!p.start(QStringList{QStringLiteral("wine")} + args, wineEnvironment(), log("wine-run")))
            return std::nullopt;
        const std::optional<int> status = p.waitExit(ms);
        if (!status || !WIFEXITED(*status))
            return std::nullopt;
        return WEXITSTATUS(*status);
    }
    // A Windows program's standard output, once it ended.
    QString wineOutput(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(wineEnvironment());
        p.start(QStringLiteral("wine"), args);
        if (!p.waitForFinished(60000))
            return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    bool startSonabar(const QString& exe, const QStringList& args = {})
    {
        return sonabar.start(QStringList{QStringLiteral("wine"), exe} + args, wineEnvironment(),
                             log("sonabar"));
    }
    // The Windows path of a file in the prefix's drive C.
    QString driveC(const QString& path) const
    {
        return dir.filePath(QStringLiteral("prefix/drive_c/") + path);
    }

    // xdotool's answer on the session's display; empty when it found nothing.
    QString xdotool(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(session.environment());
        p.start(QStringLiteral("xdotool"), args);
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // Sonabar's main window (the session has no other window of that name), when it is shown.
    QStringList shownMainWindows() const
    {
        const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--name"), QStringLiteral("^Sonabar$")});
        return found.isEmpty() ? QStringList() : found.split(u'\n');
    }
    QString mainWindow() const { return shownMainWindows().value(0); }
    QRect geometryOf(const QString& window) const
    {
        const QString shell =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        QMap<QString, int> v;
        for (const QString& line : shell.split(u'\n'))
            v[line.section(u'=', 0, 0)] = line.section(u'=', 1).toInt();
        return {v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT")};
    }
    QString logs() const
    {
        QProcess tree;
        tree.setProcessEnvironment(session.environment());
        tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        tree.waitForFinished(10000);
        // The windows openbox manages: Wine maps some top-level windows past the window manager.
        QProcess managed;
        managed.setProcessEnvironment(session.environment());
        managed.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST"),
                                                QStringLiteral("_NET_ACTIVE_WINDOW")});
        managed.waitForFinished(10000);
        QString all = session.logs() + QStringLiteral("\n--- windows\n") +
                      QString::fromLocal8Bit(tree.readAll()) + QString::fromLocal8Bit(managed.readAll());
        for (const char* name : {"sonabar", "wine-run", "openbox"}) {
            QFile f(log(name));
            if (f.open(QIODevice::ReadOnly))
                all += QStringLiteral("\n--- %1\n").arg(QLatin1String(name)) +
                       QString::fromLocal8Bit(f.readAll().right(4000));
        }
        return all;
    }

    DesktopSession session;
    QTemporaryDir dir;
    ChildProcess windowManager, sonabar;
};

} // namespace

TEST_F(WineProgram, ThePortableCopyRunsDocksTakesKeysAndCommandsAndWritesItsSettingsBesideItself)
{
    // An unzipped copy in a folder of the user's: its settings stay beside it.
    const QString program = driveC(QStringLiteral("Portable Sonabar"));
    ASSERT_TRUE(QDir().mkpath(program));
    for (QDirIterator it(kShipped, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString from = it.next();
        const QString to = program + from.mid(kShipped.size());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
    const QString exe = QStringLiteral("C:\\Portable Sonabar\\sonabar.exe");
    ASSERT_TRUE(startSonabar(exe)) << logs().toStdString();

    // Centred on the screen at the first start.
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); }, kFirstStartMs))
        << logs().toStdString();
    const QString window = mainWindow();
    ASSERT_TRUE(
        DesktopSession::waitUntil([&] { return QRect(0, 0, 1024, 768).contains(geometryOf(window)); }));
    const QRect placed = geometryOf(window);
    EXPECT_LE(std::abs(placed.center().x() - 512), 40) << placed.x() << "," << placed.y();
    EXPECT_LE(std::abs(placed.center().y() - 384), 60) << placed.x() << "," << placed.y();

    // The tray icon docks in trayer's panel (Wine's explorer embeds it there).
    QRect icon;
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        const QRect panel = geometryOf(xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QStringLiteral("^panel$")})
                                           .section(u'\n', 0, 0));
        const QString embedded = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--classname"), QStringLiteral("^explorer\\.exe$")});
        for (const QString& w : embedded.split(u'\n', Qt::SkipEmptyParts))
            if (const QRect r = geometryOf(w); r.width() >= 16 && panel.contains(r.center()))
                icon = r;
        return icon.isValid();
    })) << logs().toStdString();

    // Keys reach the window once the window manager has activated it: F11 mutes (the master's picture
    // changes; Wine keeps the mute to itself), F11 again unmutes, SPACEBAR hides.
    session.x().movePointer({0, 767});
    const auto activate = [&] {
        xdotool({QStringLiteral("windowactivate"), window});
        return xdotool({QStringLiteral("getactivewindow")}) == window;
    };
    ASSERT_TRUE(DesktopSession::waitUntil(activate))
        << "openbox did not activate the mixer " << window.toStdString() << logs().toStdString();
    QTest::qWait(500);
    const auto picture = [&] { return session.x().grab(geometryOf(window)); };
    const QImage before = picture();
    xdotool({QStringLiteral("key"), QStringLiteral("F11")});
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return picture() != before; })) << "F11 did not mute";
    xdotool({QStringLiteral("key"), QStringLiteral("F11")});
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return picture() == before; })) << "F11 again did not unmute";
    xdotool({QStringLiteral("key"), QStringLiteral("space")});
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return mainWindow().isEmpty(); })) << "SPACEBAR did not hide";

    // A click on the tray icon brings the mixer back.
    xdotool({QStringLiteral("mousemove"), QString::number(icon.center().x()),
             QString::number(icon.center().y()), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); }))
        << "the click did not show it";

    // A second start hands its command to the first and ends: --hide and --show act, --volume is taken
    // (the level itself stays where Wine keeps it), --quit ends the first.
    EXPECT_EQ(runWine({exe, QStringLiteral("--hide")}), 0) << logs().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return mainWindow().isEmpty(); })) << "--hide";
    EXPECT_EQ(runWine({exe, QStringLiteral("--show")}), 0) << logs().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); })) << "--show";
    EXPECT_EQ(runWine({exe, QStringLiteral("--volume"), QStringLiteral("30")}), 0) << logs().toStdString();
    EXPECT_EQ(shownMainWindows().size(), 1) << "the second start did not stay";
    EXPECT_EQ(runWine({exe, QStringLiteral("--quit")}), 0) << logs().toStdString();
    const std::optional<int> ended = sonabar.waitExit(DesktopSession::kWaitMs);
    ASSERT_TRUE(ended.has_value()) << "--quit did not end the first start" << logs().toStdString();

    QFile ini(program + QStringLiteral("/Sonabar.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << "no Sonabar.ini beside the portable program";
    const QByteArray bytes = ini.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 44);
    EXPECT_EQ(bytes.count('\n'), 44) << "every line ends in CR LF";
}

TEST_F(WineProgram, TheInstallerInstallsAStartMenuEntryAndAnUninstallEntryAndTheUninstallLeavesNothing)
{
    if (!QFileInfo::exists(kInstaller))
        GTEST_SKIP() << "no installer was built (wixl is not installed)";
    const QString folder = driveC(QStringLiteral("Program Files/Sonabar"));
    // Wine puts the Start menu's entries in the user's Start menu folder, Windows in everyone's.
    const auto shortcut = [&] {
        for (QDirIterator it(driveC(QString()), {QStringLiteral("Sonabar.lnk")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            if (const QString path = it.next(); path.contains(u"/Start Menu/Programs/"))
                return path;
        return QString();
    };
    const QString msi = QStringLiteral("Z:") + QDir::toNativeSeparators(kInstaller);
    ASSERT_EQ(runWine({QStringLiteral("msiexec"), QStringLiteral("/i"), msi, QStringLiteral("/qn")}, 120000),
              0)
        << logs().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/sonabar.exe")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/platforms/qwindows.dll")));
    EXPECT_FALSE(shortcut().isEmpty()) << "no Start-menu entry";
    EXPECT_TRUE(wineOutput({QStringLiteral("uninstaller"), QStringLiteral("--list")}).contains(u"|||Sonabar"))
        << "no entry among the installed programs";

    // The installed program starts, ends, and keeps its settings in the user's folder.
    const QString exe = QStringLiteral("C:\\Program Files\\Sonabar\\sonabar.exe");
    ASSERT_TRUE(startSonabar(exe)) << logs().toStdString();
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); }, kFirstStartMs))
        << logs().toStdString();
    EXPECT_EQ(runWine({exe, QStringLiteral("--quit")}), 0);
    ASSERT_TRUE(sonabar.waitExit(DesktopSession::kWaitMs).has_value()) << logs().toStdString();
    const QStringList users =
        QDir(driveC(QStringLiteral("users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool roaming = false;
    for (const QString& user : users)
        roaming |= QFileInfo::exists(driveC("users/" + user + "/AppData/Roaming/Sonabar/Sonabar.ini"));
    EXPECT_TRUE(roaming) << "no Sonabar.ini in %APPDATA%\\Sonabar";

    ASSERT_EQ(runWine({QStringLiteral("msiexec"), QStringLiteral("/x"), msi, QStringLiteral("/qn")}, 120000),
              0)
        << logs().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder stayed";
    EXPECT_EQ(shortcut(), QString());
    EXPECT_FALSE(wineOutput({QStringLiteral("uninstaller"), QStringLiteral("--list")}).contains(u"Sonabar"));
}
