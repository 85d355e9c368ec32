// One Sonabar per session and its command line: the real program started again with options, on a
// private display and sound server, its effects seen in pactl, on the screen and in Sonabar.ini.
#include "DesktopTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

QString iniPath(const DesktopSession& session)
{
    return session.programFolder() + QStringLiteral("/Sonabar.ini");
}

class CommandLineE2E : public DesktopTest
{
protected:
    void startFirst(const QStringList& args = {}) { startSonabar(args); }

    // A second start with these options, which must end by itself.
    DesktopSession::Run again(const QStringList& args)
    {
        DesktopSession::Run run = session.runSonabar(args);
        EXPECT_TRUE(run.exitCode.has_value()) << args.join(' ').toStdString() << " did not end";
        return run;
    }

    std::vector<int> percents() const { return session.sound().percents(); }
    bool hidden() const { return session.mainWindow() && !session.x().viewable(session.mainWindow()); }
};

TEST_F(CommandLineE2E, ASecondStartShowsTheFirstsMixerAndEndsWithoutTouchingTheSettings)
{
    startFirst();
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("space")));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return hidden(); }));
    const DesktopSession::Run second = again({});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.mainWindowShown(); }));
    EXPECT_TRUE(session.sonabar().running()) << "the first one runs on";
    EXPECT_FALSE(QFile::exists(iniPath(session))) << "the second start wrote the settings";
    int windows = 0;
    for (auto w : session.x().topLevels())
        windows += session.x().name(w) == QStringLiteral("Sonabar") && session.x().viewable(w);
    EXPECT_EQ(windows, 1);
}

TEST_F(CommandLineE2E, EachOptionActsOnTheRunningInstance)
{
    startFirst();
    struct Case
    {
        QStringList args;
        std::function<bool()> done;
        const char* what;
    };
    const std::vector<Case> cases = {
        {{"--volume", "40"},
         [this] {
             return percents() == std::vector<int>{40, 40};
         },
         "level 40"},
        {{"--volume", "-5"},
         [this] {
             return percents() == std::vector<int>{35, 35};
         },
         "level 35"},
        {{"--volume=+10"},
         [this] {
             return percents() == std::vector<int>{45, 45};
         },
         "level 45"},
        {{"--mute", "on"}, [this] { return session.sound().sinkMuted() == true; }, "muted"},
        {{"--mute", "toggle"}, [this] { return session.sound().sinkMuted() == false; }, "unmuted"},
        {{"--mute", "toggle"}, [this] { return session.sound().sinkMuted() == true; }, "muted again"},
        {{"--mute", "off"}, [this] { return session.sound().sinkMuted() == false; }, "unmuted again"},
        {{"--hide"}, [this] { return hidden(); }, "hidden"},
        {{"--toggle"}, [this] { return session.mainWindowShown(); }, "shown by toggle"},
        {{"--toggle"}, [this] { return hidden(); }, "hidden by toggle"},
        {{"--show"}, [this] { return session.mainWindowShown(); }, "shown"},
    };
    for (const Case& c : cases) {
        const DesktopSession::Run run = again(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_TRUE(DesktopSession::waitUntil(c.done))
            << c.args.join(' ').toStdString() << ": not " << c.what;
    }
}

TEST_F(CommandLineE2E, QuitSavesTheSettingsAndAProfileAppliesAfterTheRestart)
{
    startFirst();
    const DesktopSession::Run quit = again({"--quit"});
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    EXPECT_TRUE(QFile::exists(iniPath(session))) << "--quit returns once the settings are saved";
    const auto status = session.sonabar().waitExit(DesktopSession::kWaitMs);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    QFile ini(iniPath(session));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << "no Sonabar.ini";
    QList<QByteArray> lines = ini.readAll().split('\n');
    ini.close();
    ASSERT_EQ(lines.size(), 45) << "44 lines, each ending in CR LF";
    EXPECT_TRUE(lines.last().isEmpty());

    // Slot 3 (line 37) made louder by hand: the master at 75 %.
    lines[36] = QByteArray("Loud\x95") +
                QByteArray("\xb7"
                           "075"
                           "\xb7"
                           "0") +
                QByteArray("\xb7"
                           "000"
                           "\xb7"
                           "0")
                    .repeated(18) +
                '\r';
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(lines.join('\n'));
    ini.close();
    startFirst();
    const DesktopSession::Run profile = again({"--profile", "3"});
    EXPECT_EQ(profile.exitCode, 0) << profile.err.toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return percents() == std::vector<int>{75, 75};
    })) << "at "
        << (percents().empty() ? -1 : percents().front());
}

TEST_F(CommandLineE2E, WithoutAnInstanceOnlyShowingStartsTheProgram)
{
    for (const QStringList& args :
         {QStringList{"--quit"}, QStringList{"--volume", "5"}, QStringList{"--mute", "on"},
          QStringList{"--profile", "1"}, QStringList{"--hide"}}) {
        const DesktopSession::Run run = again(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QLatin1String("sonabar: "))) << run.err.toStdString();
    }
    EXPECT_EQ(session.mainWindow(), 0ul) << "nothing started";
    EXPECT_EQ(percents(), (std::vector<int>{100, 100}));
    EXPECT_FALSE(QFile::exists(iniPath(session)));

    const DesktopSession::Run unknown = again({"--loud"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QLatin1String("Usage:"))) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.out.isEmpty());
    const DesktopSession::Run help = again({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QLatin1String("--volume"))) << help.out.toStdString();
    EXPECT_EQ(session.mainWindow(), 0ul);

    startFirst({"--show"});
    EXPECT_TRUE(session.mainWindowShown());
}

TEST_F(CommandLineE2E, TheSocketOfACrashedInstanceIsTakenOver)
{
    startFirst();
    ASSERT_TRUE(session.sonabar().running());
    ::kill(session.sonabar().pid(), SIGKILL);
    ASSERT_TRUE(session.sonabar().waitExit(DesktopSession::kWaitMs).has_value());
    startFirst();
    const DesktopSession::Run run = again({"--volume", "30"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percents() == std::vector<int>{30, 30}; }));
}

TEST_F(CommandLineE2E, TwoStartsAtOnceMakeOneInstance)
{
    ChildProcess other;
    ASSERT_TRUE(session.startSonabar());
    ASSERT_TRUE(other.start({session.programFolder() + QStringLiteral("/sonabar")}, session.environment(),
                            session.programFolder() + QStringLiteral("/../other.log")));
    // One of the two becomes the instance; the other shows its mixer and ends.
    std::optional<int> ended;
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        if (!ended)
            ended = other.waitExit(0);
        if (!ended)
            ended = session.sonabar().waitExit(0);
        return ended.has_value();
    })) << "both run on\n"
        << session.logs().toStdString();
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << "wait status " << *ended;
    EXPECT_NE(other.running(), session.sonabar().running()) << "exactly one runs on";
    ASSERT_TRUE(session.waitForMainWindow());
    QTest::qWait(500);
    int windows = 0;
    for (auto w : session.x().topLevels())
        windows += session.x().name(w) == QStringLiteral("Sonabar");
    EXPECT_EQ(windows, 1);
}

} // namespace

TEST_F(CommandLineE2E, OneProgramByItsNameAndAnUnknownNameFailsListingThePlayingOnes)
{
    ASSERT_TRUE(session.sound().addStream(QStringLiteral("Wave"))); // a second one, beside the session's
    startFirst();
    const std::vector<int> master = percents();
    const DesktopSession::Run set = again({"--volume", "wave", "40"});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return session.sound().percents(QStringLiteral("Wave")) == std::vector<int>(4, 40);
    })) << "the running Sonabar did not set both Wave streams";
    EXPECT_NE(session.sound().percents(QStringLiteral("Music")), (std::vector<int>{40, 40}));
    EXPECT_EQ(percents(), master) << "the master was written";

    const DesktopSession::Run unknown = again({"--volume", "Nothing", "40"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Wave")) && unknown.err.contains(QStringLiteral("Music")))
        << unknown.err.toStdString();
    const DesktopSession::Run noMicrophone = again({"--mic-mute", "on"});
    EXPECT_EQ(noMicrophone.exitCode, 1) << "the private server's only source is the output's monitor";
}

TEST_F(CommandLineE2E, WithoutADisplayOneLineAndStatusOne)
{
    const QString runtime = session.environment().value(QStringLiteral("XDG_RUNTIME_DIR"));
    const struct
    {
        const char* name;
        QString value;
        QString platform;
    } rows[] = {
        {"DISPLAY", {}, QStringLiteral("xcb")},
        {"DISPLAY", runtime + QStringLiteral("/no-such-display:0"), QStringLiteral("xcb")},
        {"WAYLAND_DISPLAY", QStringLiteral("no-such-wayland"), QStringLiteral("wayland")},
    };
    for (const auto& row : rows) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            session.setVariable(QString::fromLatin1(name), {});
        session.setVariable(QString::fromLatin1(row.name), row.value);
        session.setVariable(QStringLiteral("QT_QPA_PLATFORM"), row.platform);
        const DesktopSession::Run run = again({});
        const std::string what = std::string(row.name) + "=" + row.value.toStdString();
        EXPECT_EQ(run.exitCode, 1) << what << " (no exit code: it crashed or hung)";
        EXPECT_TRUE(run.err.startsWith(QLatin1String("sonabar: cannot open the display ")))
            << what << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << what << ": " << run.err.toStdString();
        // No socket of an instance that never was.
        for (const QFileInfo& entry :
             QDir(runtime + QStringLiteral("/sonabar")).entryInfoList(QDir::Files | QDir::System))
            EXPECT_TRUE(entry.fileName().endsWith(QLatin1String(".lock"))) << entry.filePath().toStdString();
    }
}
