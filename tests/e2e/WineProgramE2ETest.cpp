// The Windows program (build/win/dist/Sonabar, cross-built by ./setup) run under Wine on a private X
// display with a window manager (openbox), an XEmbed tray (trayer) and a private PulseAudio, which
// Wine's own audio driver plays to. Each test has a Wine prefix of its own and ends its wine server.
// Wine 8's Core Audio reports a fixed level and keeps its mute to itself, so the levels are not checked.
#include "DesktopSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
    QString wineOutput(const QStringList& args) const { return wineRun(args).out; }
    struct Ran
    {
        std::optional<int> code; // none when it did not end in time
        QString out, err;
    };
    // A Windows program run to its end from a folder (a Unix path; Wine's current folder), its outputs
    // into files: a program it starts and leaves running cannot hold them open for the test.
    Ran wineRun(const QStringList& args, const QString& folder = {}, int ms = 60000) const
    {
        static int runs = 0;
        const QString out = dir.filePath(QStringLiteral("run-%1.out").arg(++runs));
        const QString err = dir.filePath(QStringLiteral("run-%1.err").arg(runs));
        QProcess p;
        p.setProcessEnvironment(wineEnvironment());
        p.setWorkingDirectory(folder.isEmpty() ? dir.path() : folder);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(out);
        p.setStandardErrorFile(err);
        p.start(QStringLiteral("wine"), args);
        Ran ran;
        if (p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit)
            ran.code = p.exitCode();
        else
            p.kill(), p.waitForFinished(5000);
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
        };
        ran.out = read(out);
        ran.err = read(err);
        return ran;
    }
    // The user's Run key as reg prints it, and the value Sonabar in it (empty when there is none).
    Ran runKey() const
    {
        return wineRun({QStringLiteral("reg"), QStringLiteral("query"),
                        QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run")});
    }
    QString runValue() const
    {
        const Ran r = runKey();
        for (const QString& line : r.out.split(u'\n'))
            if (const QString l = line.trimmed(); l.startsWith(QStringLiteral("Sonabar ")))
                return l.section(QStringLiteral("REG_SZ"), 1).trimmed();
        return {};
    }
    std::string runKeyText() const
    {
        const Ran r = runKey();
        return QStringLiteral("reg query (exit %1):\n%2%3")
            .arg(r.code.value_or(-1))
            .arg(r.out, r.err)
            .toStdString();
    }
    QStringList installedPrograms() const
    {
        return wineOutput({QStringLiteral("uninstaller"), QStringLiteral("--list")})
            .split(u'\n', Qt::SkipEmptyParts)
            .filter(QStringLiteral("|||Sonabar"));
    }
    // The shipped folder copied to a folder of drive C; its Unix path.
    QString copyShipped(const QString& to) const
    {
        const QString folder = driveC(to);
        EXPECT_TRUE(QDir().mkpath(folder));
        for (QDirIterator it(kShipped, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString from = it.next();
            const QString copy = folder + from.mid(kShipped.size());
            EXPECT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
            EXPECT_TRUE(QFile::copy(from, copy)) << copy.toStdString();
        }
        return folder;
    }
    // The files under a folder, by their path inside it.
    static QStringList filesUnder(const QString& folder)
    {
        QStringList files;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next().mid(folder.size() + 1);
        files.sort();
        return files;
    }
    // The user's settings as the installed program keeps them, %APPDATA%\Sonabar\Sonabar.ini.
    QString roamingSettings() const
    {
        for (const QString& user :
             QDir(driveC(QStringLiteral("users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (const QString ini = driveC("users/" + user + "/AppData/Roaming/Sonabar/Sonabar.ini");
                QFileInfo::exists(ini))
                return ini;
        return {};
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    const QString program = copyShipped(QStringLiteral("Portable Sonabar"));
    ASSERT_FALSE(HasFailure());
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
    EXPECT_EQ(installedPrograms().size(), 1) << "no entry among the installed programs";
    // The entry shows the program's icon and links to the installed help page and the home page.
    const QString entry =
        wineOutput({QStringLiteral("reg"), QStringLiteral("query"),
                    QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"),
                    QStringLiteral("/s")});
    EXPECT_TRUE(
        entry.contains(QStringLiteral("HelpLink    REG_SZ    C:\\Program Files\\Sonabar\\sonabar.html")))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("URLInfoAbout    REG_SZ    https://sonabar.sourceforge.io/")));
    const QString products =
        wineOutput({QStringLiteral("reg"), QStringLiteral("query"),
                    QStringLiteral("HKLM\\Software\\Classes\\Installer\\Products"), QStringLiteral("/s")});
    EXPECT_TRUE(
        products.contains(QRegularExpression(QStringLiteral("ProductIcon +REG_SZ +.*\\\\sonabar\\.exe"))))
        << products.toStdString();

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

    // A Run value that starts another copy of Sonabar is not the installer's to remove.
    const QString portable = QStringLiteral("\"C:\\Portable Sonabar\\sonabar.exe\"");
    ASSERT_EQ(wineRun({QStringLiteral("reg"), QStringLiteral("add"),
                       QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                       QStringLiteral("/v"), QStringLiteral("Sonabar"), QStringLiteral("/d"), portable,
                       QStringLiteral("/f")})
                  .code,
              0);
    ASSERT_EQ(runValue(), portable) << runKeyText();
    ASSERT_EQ(runWine({QStringLiteral("msiexec"), QStringLiteral("/x"), msi, QStringLiteral("/qn")}, 120000),
              0)
        << logs().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder stayed";
    EXPECT_EQ(shortcut(), QString());
    EXPECT_FALSE(wineOutput({QStringLiteral("uninstaller"), QStringLiteral("--list")}).contains(u"Sonabar"));
    EXPECT_EQ(runValue(), portable) << runKeyText();
}

TEST_F(WineProgram, ANewerInstallerReplacesTheOlderOneWhileSonabarRunsAndKeepsItsSettings)
{
    const QString wixl = QStandardPaths::findExecutable(QStringLiteral("wixl"));
    if (!QFileInfo::exists(kInstaller) || wixl.isEmpty())
        GTEST_SKIP() << "no installer was built (wixl is not installed)";
    // The older release: a lower version, a file that the newer one no longer ships, another help page.
    const int major = SONABAR_VERSION_MAJOR, minor = SONABAR_VERSION_MINOR, patch = SONABAR_VERSION_PATCH;
    const QString older = patch > 0   ? QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch - 1)
                          : minor > 0 ? QStringLiteral("%1.%2.0").arg(major).arg(minor - 1)
                                      : QStringLiteral("%1.0.0").arg(major - 1);
    const QString oldDist = dir.filePath(QStringLiteral("old/Sonabar"));
    ASSERT_TRUE(QDir().mkpath(oldDist));
    for (const QString& f : filesUnder(kShipped)) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(oldDist + u'/' + f).path()));
        ASSERT_TRUE(QFile::copy(kShipped + u'/' + f, oldDist + u'/' + f));
    }
    {
        QFile gone(oldDist + QStringLiteral("/old-only.txt")),
            help(oldDist + QStringLiteral("/sonabar.html"));
        ASSERT_TRUE(gone.open(QIODevice::WriteOnly) && gone.write("old\r\n") == 5);
        ASSERT_TRUE(help.open(QIODevice::Append) && help.write("<!-- old -->\n") > 0);
    }
    QByteArray script = bytesOf(QStringLiteral(SONABAR_SOURCE_DIR "/packaging/windows/sonabar.wxs"));
    const QByteArray component = "<Component Id=\"SonabarCom\" ",
                     reference = "<ComponentRef Id=\"Program\"/>";
    ASSERT_TRUE(script.contains(component) && script.contains(reference));
    script.replace(component, "<Component Id=\"OldOnly\" Guid=\"*\" Win64=\"yes\"><File Id=\"OldOnly\" "
                              "Name=\"old-only.txt\" Source=\"$(var.Dist)/old-only.txt\" KeyPath=\"yes\"/>"
                              "</Component>" +
                                  component);
    script.replace(reference, reference + "<ComponentRef Id=\"OldOnly\"/>");
    {
        QFile f(dir.filePath(QStringLiteral("old/sonabar.wxs")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(script) == script.size());
    }
    QProcess build;
    build.setWorkingDirectory(dir.filePath(QStringLiteral("old")));
    build.start(wixl, {QStringLiteral("-a"), QStringLiteral("x64"), QStringLiteral("-D"), "Version=" + older,
                       QStringLiteral("-D"), QStringLiteral("Dist=Sonabar"), QStringLiteral("-D"),
                       QStringLiteral("Builder=wixl"), QStringLiteral("-I"),
                       QStringLiteral(SONABAR_BUILD_DIR "/win/installer"), QStringLiteral("-o"),
                       QStringLiteral("old.msi"), QStringLiteral("sonabar.wxs")});
    ASSERT_TRUE(build.waitForFinished(120000) && build.exitCode() == 0)
        << build.readAllStandardError().toStdString();
    const auto msiexec = [&](const char* action, const QString& unixPath) {
        return runWine({QStringLiteral("msiexec"), QString::fromLatin1(action),
                        QStringLiteral("Z:") + QDir::toNativeSeparators(unixPath), QStringLiteral("/qn")},
                       120000);
    };

    // The older one installed; Sonabar set to start at login, its settings saved once.
    ASSERT_EQ(msiexec("/i", dir.filePath(QStringLiteral("old/old.msi"))), 0) << logs().toStdString();
    const QString folder = driveC(QStringLiteral("Program Files/Sonabar"));
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/old-only.txt")));
    const QString exe = QStringLiteral("C:\\Program Files\\Sonabar\\sonabar.exe");
    const QString ours = u'"' + exe + u'"';
    ASSERT_EQ(runWine({exe, QStringLiteral("--autostart"), QStringLiteral("on")}), 0);
    ASSERT_EQ(runValue(), ours) << runKeyText();
    ASSERT_TRUE(startSonabar(exe)) << logs().toStdString();
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); }, kFirstStartMs))
        << logs().toStdString();
    ASSERT_EQ(runWine({exe, QStringLiteral("--quit")}), 0);
    ASSERT_TRUE(sonabar.waitExit(DesktopSession::kWaitMs).has_value()) << logs().toStdString();
    const QByteArray settings = bytesOf(roamingSettings());
    ASSERT_FALSE(settings.isEmpty()) << "no Sonabar.ini in %APPDATA%\\Sonabar";

    // The newer one, while Sonabar runs: asked to quit, it saves and ends before its files go.
    ASSERT_TRUE(startSonabar(exe)) << logs().toStdString();
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); })) << logs().toStdString();
    ASSERT_EQ(msiexec("/i", kInstaller), 0) << logs().toStdString();
    EXPECT_TRUE(sonabar.waitExit(DesktopSession::kWaitMs).has_value())
        << "the running Sonabar was not asked to quit";
    const QStringList entries = installedPrograms();
    EXPECT_EQ(entries.size(), 1) << entries.join(u' ').toStdString();
    EXPECT_EQ(bytesOf(roamingSettings()), settings) << "the settings changed";
    EXPECT_EQ(filesUnder(folder), filesUnder(kShipped)) << "the installed files are not the newer ones";
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/sonabar.html")),
              bytesOf(kShipped + QStringLiteral("/sonabar.html")));
    // (Windows keeps the Run value through an upgrade; Wine removes the older product without saying
    // that it is being replaced, and so the value with it.)

    // The uninstall leaves nothing: no file, no entry, no Run value.
    ASSERT_EQ(runWine({exe, QStringLiteral("--autostart"), QStringLiteral("on")}), 0);
    ASSERT_EQ(runValue(), ours) << runKeyText();
    ASSERT_EQ(msiexec("/x", kInstaller), 0) << logs().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder stayed";
    EXPECT_TRUE(installedPrograms().isEmpty());
    EXPECT_EQ(runValue(), QString()) << "the Run value stayed: " << runKeyText();
}

TEST_F(WineProgram, TheCommandLineAnswersInCmdWithTheProgramsOutputAndExitCodes)
{
    // cmd finds sonabar.com first for "sonabar" in the program's folder, as on PATH.
    const QString folder = copyShipped(QStringLiteral("Sonabar"));
    ASSERT_FALSE(HasFailure());
    const auto cmd = [&](const QString& line, int ms = 60000) {
        return wineRun({QStringLiteral("cmd"), QStringLiteral("/c"), line}, folder, ms);
    };
    const QString version = QStringLiteral("Sonabar %1.%2.%3")
                                .arg(SONABAR_VERSION_MAJOR)
                                .arg(SONABAR_VERSION_MINOR)
                                .arg(SONABAR_VERSION_PATCH);
    struct Case
    {
        const char* line;
        int code;
        QString out, err; // what each output holds
    };
    const Case cases[] = {
        {"sonabar --help", 0, QStringLiteral("Usage: sonabar [options]"), {}},
        {"sonabar --version", 0, version + QStringLiteral("\r\n"), {}},
        {"sonabar --bogus", 2, {}, QStringLiteral("Unknown option 'bogus'")},
        {"sonabar --volume 40", 1, {}, QStringLiteral("sonabar: Sonabar is not running\r\n")},
    };
    for (const Case& c : cases) {
        const Ran ran = cmd(QString::fromLatin1(c.line));
        EXPECT_EQ(ran.code, c.code) << c.line << "\n" << ran.out.toStdString() << ran.err.toStdString();
        EXPECT_TRUE(c.out.isEmpty() ? ran.out.isEmpty() : ran.out.contains(c.out))
            << c.line << ": " << ran.out.toStdString();
        EXPECT_TRUE(c.err.isEmpty() ? ran.err.isEmpty() : ran.err.contains(c.err))
            << c.line << ": " << ran.err.toStdString();
    }
    EXPECT_TRUE(cmd(QStringLiteral("sonabar --help")).out.contains(QStringLiteral("--volume <level>")));

    // Without options it starts Sonabar and returns once it is up; the next commands go to it.
    const Ran started = cmd(QStringLiteral("sonabar"), kFirstStartMs);
    EXPECT_EQ(started.code, 0) << started.err.toStdString() << logs().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return !mainWindow().isEmpty(); })) << logs().toStdString();
    const Ran volume = cmd(QStringLiteral("sonabar --volume 40"));
    EXPECT_EQ(volume.code, 0) << volume.err.toStdString();
    EXPECT_EQ(volume.out + volume.err, QString());
    EXPECT_EQ(cmd(QStringLiteral("sonabar --quit")).code, 0);
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return mainWindow().isEmpty(); })) << "--quit";
    EXPECT_EQ(cmd(QStringLiteral("sonabar --volume 40")).code, 1) << "Sonabar still runs";

    // Without the program beside it, it says so.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/sonabar.exe")));
    const Ran alone = cmd(QStringLiteral("sonabar --version"));
    EXPECT_EQ(alone.code, 1);
    EXPECT_TRUE(alone.err.startsWith(QStringLiteral("sonabar: cannot start C:\\Sonabar\\sonabar.exe: ")))
        << alone.err.toStdString();
}
