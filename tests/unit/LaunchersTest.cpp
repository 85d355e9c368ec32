#include "extras/Feedback.h"
#include "extras/HelpFile.h"
#include "extras/Launcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>

namespace {

// A folder standing for the file system's root, holding the files a row names.
struct FakeRoot
{
    QTemporaryDir dir;

    explicit FakeRoot(const QStringList& files, const QString& body = QStringLiteral("#!/bin/sh\n"))
    {
        for (const QString& f : files)
            add(f, body);
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    void add(const QString& relative, const QString& body) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
};

#ifndef _WIN32
using Shown = std::map<Command, QString>; // item -> program it starts (relative to the root)

Shown shownItems(const LaunchTable& table, const FakeRoot& root)
{
    Shown shown;
    for (Command c : LaunchTable::launchItems()) {
        if (!table.shown(c))
            continue;
        shown[c] = QDir(root.dir.path()).relativeFilePath(table.target(c)->program);
    }
    return shown;
}

bool waitForFile(const QString& path)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path) && t.elapsed() < 5000)
        QThread::msleep(20);
    return QFile::exists(path);
}

// Ends the started program when it still runs, checking first that the pid is still ours.
void endIfRunning(std::int64_t pid, const QString& program)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(program.toUtf8()))
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// A program that writes its arguments, one a line, to `out` (whole, by a rename).
QString argumentWriter(const QString& out)
{
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + out + ".part\" && mv \"" + out + ".part\" \"" + out +
           "\"\n";
}
#endif

} // namespace

#ifndef _WIN32
TEST(Launchers, ItemsShowForThePresentProgramsOnly)
{
    using C = Command;
    const QString pavu = "usr/bin/pavucontrol", pavuQt = "usr/bin/pavucontrol-qt",
                  gnome = "usr/bin/gnome-control-center", kde = "usr/bin/systemsettings";
    const struct
    {
        const char* label;
        QStringList files;
        Shown shown;
    } rows[] = {
        {"nothing installed", {}, {}},
        {"pavucontrol stands in for the settings",
         {pavu},
         {{C::WindowsVolumeControl, pavu}, {C::MultimediaProperties, pavu}, {C::SoundsProps, pavu}}},
        {"GNOME settings and the Qt volume control",
         {gnome, pavuQt},
         {{C::WindowsVolumeControl, pavuQt}, {C::MultimediaProperties, gnome}, {C::SoundsProps, gnome}}},
        {"KDE settings only", {kde}, {{C::MultimediaProperties, kde}, {C::SoundsProps, kde}}},
        {"GNOME wins over KDE", {kde, gnome}, {{C::MultimediaProperties, gnome}, {C::SoundsProps, gnome}}},
        {"recorders", {"usr/bin/audacity"}, {{C::WindowsSoundRecorder, "usr/bin/audacity"}}},
        {"both recorders",
         {"usr/bin/audacity", "usr/bin/gnome-sound-recorder"},
         {{C::WindowsSoundRecorder, "usr/bin/gnome-sound-recorder"}}},
        {"players", {"usr/bin/totem", "usr/bin/vlc"}, {{C::WindowsMediaPlayer, "usr/bin/vlc"}}},
        {"totem alone", {"usr/bin/totem"}, {{C::WindowsMediaPlayer, "usr/bin/totem"}}},
        {"audacious", {"usr/bin/audacious"}, {{C::WinAmp, "usr/bin/audacious"}}},
        {"a folder is no program", {"usr/bin/vlc/readme"}, {}},
    };
    for (const auto& r : rows) {
        FakeRoot root(r.files);
        const LaunchTable table(root.dir.path());
        EXPECT_EQ(shownItems(table, root), r.shown) << r.label;
        EXPECT_EQ(table.shown(C::SizeToWinAmp), r.shown.count(C::WinAmp) == 1) << r.label;
        EXPECT_TRUE(table.shown(C::Product)) << r.label;
        EXPECT_FALSE(table.shown(C::WindowsCDPlayer)) << r.label;
    }
}

TEST(Launchers, TargetsCarryTheirArgumentsAndNameWhatTheyStart)
{
    FakeRoot root({"usr/bin/gnome-control-center", "usr/bin/pavucontrol"});
    const LaunchTable table(root.dir.path());
    const LaunchTarget settings{
        root.path("usr/bin/gnome-control-center"), {"sound"}, "&Multimedia Settings (GNOME)..."};
    EXPECT_EQ(table.target(Command::MultimediaProperties), settings);
    EXPECT_EQ(table.target(Command::Product)->program, settings.program)
        << "the device item opens the same page";
    EXPECT_EQ(table.target(Command::WindowsVolumeControl),
              (LaunchTarget{root.path("usr/bin/pavucontrol"), {}, "&Volume Control (pavucontrol)..."}));
    EXPECT_EQ(table.target(Command::Mute), std::nullopt);
}

TEST(Launchers, ProgramsStartDirectlyWithTheirArgumentsAsAList)
{
    FakeRoot root({});
    const QString out = root.path("args.txt");
    root.add("usr/bin/gnome-control-center", argumentWriter(out));
    std::int64_t pid = 0;
    EXPECT_TRUE(Launcher::startItem(LaunchTable(root.dir.path()), Command::SoundsProps, &pid));
    ASSERT_TRUE(waitForFile(out));
    endIfRunning(pid, root.path("usr/bin/gnome-control-center"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "sound\n");

    // Nothing of an argument is read by a shell.
    const QString out2 = root.path("args2.txt");
    root.add("bin/echoargs", argumentWriter(out2));
    const QString marker = root.path("touched");
    EXPECT_TRUE(
        Launcher::start({root.path("bin/echoargs"), {"a b", "$(touch " + marker + ")", ";&|"}, {}}, &pid));
    ASSERT_TRUE(waitForFile(out2));
    endIfRunning(pid, root.path("bin/echoargs"));
    QFile f2(out2);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f2.readAll()), "a b\n$(touch " + marker + ")\n;&|\n");
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(Launchers, AMissingOrBrokenProgramIsSilent)
{
    FakeRoot root({});
    EXPECT_FALSE(Launcher::startItem(LaunchTable(root.dir.path()), Command::WinAmp))
        << "F5 without the player";
    root.add("usr/bin/audacious", "not a program");
    QFile(root.path("usr/bin/audacious")).setPermissions(QFile::ReadOwner);
    const LaunchTable table(root.dir.path());
    EXPECT_TRUE(table.shown(Command::WinAmp));
    EXPECT_FALSE(Launcher::startItem(table, Command::WinAmp));
}
#endif

#ifdef _WIN32
#include <QSettings>

// Windows 10 and 11: the Volume Mixer, the sound control panel, the settings page, and the players
// where their installers registered them.
TEST(Launchers, WindowsItemsAreTodaysSoundToolsAndTheRegisteredPlayers)
{
    using C = Command;
    FakeRoot root({"windows/system32/SndVol.exe", "windows/system32/rundll32.exe", "windows/explorer.exe",
                   "Players/wmplayer.exe", "Players/vlc.exe"});
    const struct
    {
        const char* label;
        std::map<QString, QString> registered; // file name -> path under the root
        QString player;                        // what the media player item starts, under the root
        bool winamp;
    } rows[] = {
        {"Windows Media Player and VLC",
         {{"wmplayer.exe", "Players/wmplayer.exe"}, {"vlc.exe", "Players/vlc.exe"}},
         "Players/wmplayer.exe",
         false},
        {"VLC alone", {{"vlc.exe", "Players/vlc.exe"}}, "Players/vlc.exe", false},
        {"a registration whose file is gone", {{"winamp.exe", "Players/winamp.exe"}}, {}, false},
    };
    for (const auto& r : rows) {
        const LaunchTable table(root.dir.path(), nullptr, [&](const QString& name) {
            const auto it = r.registered.find(name);
            return it == r.registered.end() ? QString() : root.path(it->second);
        });
        EXPECT_EQ(table.target(C::WindowsVolumeControl),
                  (LaunchTarget{root.path("windows/system32/SndVol.exe"), {}, "&Volume Mixer..."}))
            << r.label;
        EXPECT_EQ(table.target(C::MultimediaProperties),
                  (LaunchTarget{root.path("windows/system32/rundll32.exe"),
                                {"shell32.dll,Control_RunDLL", "mmsys.cpl,,0"},
                                "&Multimedia Properties (Sound Control Panel)...",
                                5}))
            << r.label;
        EXPECT_EQ(
            table.target(C::SoundsProps),
            (LaunchTarget{root.path("windows/explorer.exe"), {"ms-settings:sound"}, "S&ound Settings..."}))
            << r.label;
        const auto player = table.target(C::WindowsMediaPlayer);
        EXPECT_EQ(player ? player->program : QString(), r.player.isEmpty() ? QString() : root.path(r.player))
            << r.label;
        EXPECT_EQ(table.shown(C::WinAmp), r.winamp) << r.label;
        EXPECT_EQ(table.shown(C::SizeToWinAmp), r.winamp) << r.label;
        EXPECT_FALSE(table.shown(C::WindowsCDPlayer)) << r.label;
        EXPECT_FALSE(table.shown(C::WindowsSoundRecorder)) << r.label;
    }
    FakeRoot empty({});
    const LaunchTable none(empty.dir.path(), nullptr, [](const QString&) { return QString(); });
    for (Command c : LaunchTable::launchItems())
        EXPECT_FALSE(none.shown(c)) << static_cast<int>(c);
    EXPECT_TRUE(none.shown(C::Product));
}

TEST(Launchers, ARegisteredPlayerIsTheUsersElseTheMachinesAndAlwaysAFullPath)
{
    const QString base = QStringLiteral("HKEY_CURRENT_USER\\Software\\SonabarTests");
    const QString user = base + QStringLiteral("\\User"), machine = base + QStringLiteral("\\Machine");
    const auto registerAs = [](const QString& key, const char* name, const QString& value) {
        QSettings(key + u'\\' + QLatin1String(name), QSettings::NativeFormat).setValue("Default", value);
    };
    registerAs(user, "player.exe", "\"%SystemRoot%\\Players\\player.exe\"");
    registerAs(machine, "player.exe", "C:\\Other\\player.exe");
    registerAs(machine, "machine.exe", "C:\\Machine\\machine.exe");
    registerAs(user, "bare.exe", "bare.exe");
    const QString windows = QDir::fromNativeSeparators(qEnvironmentVariable("SystemRoot"));
    EXPECT_EQ(LaunchTable::registeredProgramIn({user, machine}, "player.exe"),
              windows + "/Players/player.exe");
    EXPECT_EQ(LaunchTable::registeredProgramIn({user, machine}, "machine.exe"), "C:/Machine/machine.exe");
    EXPECT_EQ(LaunchTable::registeredProgramIn({user, machine}, "bare.exe"), QString())
        << "never looked for on PATH";
    EXPECT_EQ(LaunchTable::registeredProgramIn({user, machine}, "missing.exe"), QString());
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat).remove("SonabarTests");
}
#endif

TEST(Feedback, DeviceNameStaysInsideTheSubject)
{
    const QString device = QStringLiteral("HD Audio & Co? 5.1 ä");
    EXPECT_EQ(FeedbackMailto(device, {1, 7, 2}),
              "mailto:sonabar-feedback@lists.sourceforge.net?subject=Sonabar%20Feedback   Version = 1.7.2   "
              "Soundcard = HD%20Audio%20%26%20Co%3F%205.1%20%C3%A4");

    const QUrl url = FeedbackUrl(device, {1, 7, 2});
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "sonabar-feedback@lists.sourceforge.net");
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItems().front().first, "subject");
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded),
              "Sonabar Feedback   Version = 1.7.2   Soundcard = " + device);
    EXPECT_TRUE(FeedbackMailto("x").contains("Version = " + ProgramVersion::current().text() + "   "));
}

TEST(Help, TheHtmlPageWinsThenTheDataFolder)
{
    using K = HelpChoice::Kind;
    const HelpFolders folders{"/data", "/prog", "/", "/share"};
    const struct
    {
        std::set<QString> files;
        HelpChoice choice;
    } rows[] = {
        {{}, {}},
        {{"/data/Sonabar.txt", "/prog/sonabar.html"}, {K::OpenDocument, "/prog/sonabar.html", {}}},
        {{"/prog/sonabar.html", "/data/sonabar.html"}, {K::OpenDocument, "/data/sonabar.html", {}}},
        {{"/share/sonabar.html"}, {K::OpenDocument, "/share/sonabar.html", {}}},
        {{"/share/sonabar.html", "/prog/sonabar.html"}, {K::OpenDocument, "/prog/sonabar.html", {}}},
        {{"/share/sonabar.html", "/data/Sonabar.txt"}, {K::OpenDocument, "/share/sonabar.html", {}}},
#ifdef _WIN32
        {{"/prog/Sonabar.doc", "/prog/Sonabar.txt", "/program files/accessories/wordpad.exe",
          "/windows/notepad.exe"},
         {K::StartViewer, "/prog/Sonabar.doc", "/program files/accessories/wordpad.exe"}},
        {{"/prog/Sonabar.doc", "/prog/Sonabar.txt", "/windows/notepad.exe"},
         {K::StartViewer, "/prog/Sonabar.txt", "/windows/notepad.exe"}},
        {{"/prog/Sonabar.txt", "/data/Sonabar.txt", "/windows/notepad.exe"},
         {K::StartViewer, "/data/Sonabar.txt", "/windows/notepad.exe"}},
        {{"/prog/Sonabar.txt"}, {}},
        {{"/prog/Sonabar.doc"}, {}},
#else
        {{"/prog/Sonabar.txt"}, {K::OpenDocument, "/prog/Sonabar.txt", {}}},
        {{"/prog/Sonabar.txt", "/data/Sonabar.txt"}, {K::OpenDocument, "/data/Sonabar.txt", {}}},
        {{"/prog/Sonabar.doc"}, {}},
        {{"/share/Sonabar.txt"}, {K::OpenDocument, "/share/Sonabar.txt", {}}},
#endif
    };
    for (const auto& r : rows) {
        const auto exists = [&](const QString& p) { return r.files.count(p) == 1; };
        EXPECT_EQ(ChooseHelp(folders, exists), r.choice)
            << r.files.size() << " files, first " << (r.files.empty() ? "" : r.files.begin()->toStdString());
    }
}
