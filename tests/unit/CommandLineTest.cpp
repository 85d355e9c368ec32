#include "app/CommandLine.h"
#include "app/AutostartEntry.h"
#include "app/SingleInstance.h"
#include "extras/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using K = RemoteCommand::Kind;
using M = RemoteCommand::MuteChange;

RemoteCommand make(RemoteCommand::Kind kind, int value = 0, bool relative = false,
                   RemoteCommand::MuteChange mute = RemoteCommand::MuteChange::Toggle)
{
    RemoteCommand c;
    c.kind = kind;
    c.value = value;
    c.relative = relative;
    c.mute = mute;
    return c;
}

CommandLine parse(QStringList args)
{
    args.prepend(QStringLiteral("sonabar"));
    return parseCommandLine(args);
}

RemoteCommand output(const char* device)
{
    RemoteCommand c;
    c.kind = RemoteCommand::Kind::Output;
    c.output = QString::fromUtf8(device);
    return c;
}

RemoteCommand program(K kind, const char* name, int value = 0, bool relative = false, M mute = M::Toggle,
                      const char* device = "")
{
    RemoteCommand c = make(kind, value, relative, mute);
    c.program = QString::fromUtf8(name);
    c.output = QString::fromUtf8(device);
    return c;
}

} // namespace

TEST(CommandLine, EachActionAndItsValue)
{
    struct Case
    {
        QStringList args;
        std::optional<RemoteCommand> command;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--show"}, make(K::Show)},
        {{"--hide"}, make(K::Hide)},
        {{"--toggle"}, make(K::Toggle)},
        {{"--quit"}, make(K::Quit)},
        {{"--volume", "40"}, make(K::Volume, 40)},
        {{"--volume", "+5"}, make(K::Volume, 5, true)},
        {{"--volume", "-5"}, make(K::Volume, -5, true)},
        {{"--volume=-100"}, make(K::Volume, -100, true)},
        {{"--volume", "0"}, make(K::Volume, 0)},
        {{"--volume", "100"}, make(K::Volume, 100)},
        {{"--mute", "on"}, make(K::Mute, 0, false, M::On)},
        {{"--mute", "off"}, make(K::Mute, 0, false, M::Off)},
        {{"--mute", "toggle"}, make(K::Mute, 0, false, M::Toggle)},
        {{"--profile", "0"}, make(K::Profile, 0)},
        {{"--profile", "9"}, make(K::Profile, 9)},
        {{"--output", "hdmi"}, output("hdmi")},
        {{"--output", "Built-in Audio Analog Stereo"}, output("Built-in Audio Analog Stereo")},
        {{"--output", "next"}, make(K::NextOutput)},
        {{"--volume", "Firefox", "40"}, program(K::ProgramVolume, "Firefox", 40)},
        {{"--volume", "Web Radio", "-5"}, program(K::ProgramVolume, "Web Radio", -5, true)},
        {{"--volume=Music", "-10"}, program(K::ProgramVolume, "Music", -10, true)},
        {{"--mute", "Firefox", "toggle"}, program(K::ProgramMute, "Firefox", 0, false, M::Toggle)},
        {{"--mute=Music", "on"}, program(K::ProgramMute, "Music", 0, false, M::On)},
        {{"--mic-mute", "on"}, make(K::MicMute, 0, false, M::On)},
        {{"--mic-volume", "+5"}, make(K::MicVolume, 5, true)},
        {{"--move", "Music", "HDMI"}, program(K::Move, "Music", 0, false, M::Toggle, "HDMI")},
        {{"-platform", "offscreen"}, std::nullopt}, // Qt's own options are Qt's
        {{"-session", "1234abcd"}, std::nullopt},
        {{"-style=Fusion", "-reverse"}, std::nullopt},
        {{"-display", ":1", "-name", "mixer", "--show"}, make(K::Show)},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.outcome, CommandLine::Outcome::Run) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.command, c.command) << c.args.join(' ').toStdString();
    }
}

TEST(CommandLine, HelpVersionAndUsageErrors)
{
    const CommandLine help = parse({"--help"});
    EXPECT_EQ(help.outcome, CommandLine::Outcome::Help);
    for (const char* option :
         {"--show", "--hide", "--toggle", "--volume", "--mute", "--mic-mute", "--mic-volume", "--move",
          "--profile", "--output", "--quit", "--autostart <on|off>", "-h, --help", "-v, --version"})
        EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option;
    EXPECT_FALSE(help.text.contains(QLatin1String("platform"))) << "Qt's options are Qt's to tell";
    const CommandLine version = parse({"--version"});
    EXPECT_EQ(version.outcome, CommandLine::Outcome::Version);
    EXPECT_EQ(version.text, QStringLiteral("Sonabar %1.%2.%3\n")
                                .arg(SONABAR_VERSION_MAJOR)
                                .arg(SONABAR_VERSION_MINOR)
                                .arg(SONABAR_VERSION_PATCH));
    EXPECT_EQ(parse({"-v"}).outcome, CommandLine::Outcome::Version);
    EXPECT_EQ(parse({"--help", "--autostart", "on"}).outcome, CommandLine::Outcome::Help)
        << "the help wins over --autostart";

    const QStringList bad[] = {
        {"--bogus"},
        {"-x"},
        {"stray"},
        {"--volume"},
        {"--volume", "101"},
        {"--volume", "+101"},
        {"--volume", "x"},
        {"--volume", "4.5"},
        {"--mute", "yes"},
        {"--profile", "10"},
        {"--profile", "-1"},
        {"--show", "--quit"},
        {"--volume", "5", "--volume", "6"},
        {"--autostart"},
        {"--autostart", "maybe"},
        {"--autostart", "on", "--quit"},
        {"-platform"},
        {"--output", ""},
        {"--output", "a\nb"},
        {"--volume", "Firefox", "loud"},
        {"--mute", "Firefox", "yes"},
        {"--volume", "40", "stray"},
        {"--volume", "A", "40", "B"},
        {"--mic-mute", "maybe"},
        {"--mic-volume", "101"},
        {"--move", "Music"},
        {"--move", "a\tb", "HDMI"},
        {"--move", QString(600, u'x'), QString(600, u'y')},
        {"--move", QString(256, QChar(0x20AC)),
         QString(256, QChar(0x20AC))}, // 1.5 KB of UTF-8 in one request
        {"--volume", "A", "40", "--mute", "on"},
    };
    for (const QStringList& args : bad) {
        const CommandLine line = parse(args);
        EXPECT_EQ(line.outcome, CommandLine::Outcome::Error) << args.join(' ').toStdString();
        EXPECT_TRUE(line.text.startsWith(QLatin1String("sonabar: "))) << line.text.toStdString();
        EXPECT_TRUE(line.text.contains(QLatin1String("Usage:"))) << args.join(' ').toStdString();
        EXPECT_TRUE(line.text.contains(QLatin1String("sonabar --help"))) << line.text.toStdString();
    }
}

TEST(CommandLine, OnlyShowingStartsTheProgram)
{
    for (K kind : {K::Show, K::Toggle})
        EXPECT_TRUE(make(kind).startsProgram());
    for (K kind : {K::Hide, K::Volume, K::Mute, K::Profile, K::Quit})
        EXPECT_FALSE(make(kind).startsProgram());
}

TEST(RemoteRequest, EveryCommandComesBackFromItsLine)
{
    const RemoteCommand commands[] = {
        make(K::Show),
        make(K::Hide),
        make(K::Toggle),
        make(K::Quit),
        make(K::Volume, 40),
        make(K::Volume, 0, true),
        make(K::Volume, -7, true),
        make(K::Profile, 3),
        make(K::Mute, 0, false, M::On),
        make(K::Mute, 0, false, M::Off),
        make(K::Mute, 0, false, M::Toggle),
        output("Speakers 2"),
        make(K::NextOutput),
        make(K::MicMute, 0, false, M::Off),
        make(K::MicVolume, -3, true),
        program(K::ProgramVolume, "Web Radio", 40),
        program(K::ProgramMute, "Zoom Meeting", 0, false, M::On),
        program(K::Move, "Web Radio", 0, false, M::Toggle, "Built-in Speakers"),
    };
    for (const RemoteCommand& c : commands)
        EXPECT_EQ(RemoteCommand::fromRequest(c.toRequest() + '\n'), c) << c.toRequest().toStdString();
    EXPECT_EQ(make(K::Volume, 5, true).toRequest(), "volume +5");
    EXPECT_EQ(make(K::Volume, 5).toRequest(), "volume 5");
    for (const char* junk : {"", "shows", "show now", "volume", "volume 200", "profile x", "mute maybe",
                             "quit;rm -rf /", "\xff\xfe", "program-volume 40", "program-volume x Firefox",
                             "program-mute on", "move Music", "move \tHDMI", "mic-mute", "output-next now"})
        EXPECT_FALSE(RemoteCommand::fromRequest(junk).has_value()) << junk;
}

TEST(SingleInstance, OneSocketPerDisplay)
{
    struct Case
    {
        const char* display;
        const char* wayland;
        const char* key;
    };
    const Case cases[] = {
        {":0", nullptr, "sonabar-x11-0"},
        {":0.0", nullptr, "sonabar-x11-0"},
        {"unix:0", nullptr, "sonabar-x11-0"},
        {":1", nullptr, "sonabar-x11-1"},
        {"localhost:10.0", nullptr, "sonabar-x11-localhost-10"},
        {":0", "wayland-0", "sonabar-wayland-0"},
        {nullptr, "/run/user/1000/wayland-1", "sonabar-wayland-1"},
        {"../../x:0", nullptr, "sonabar-x11-.._.._x-0"},
        {nullptr, nullptr, "sonabar-nodisplay"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env;
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        if (c.wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        EXPECT_EQ(SingleInstance::sessionKey(env), QString::fromLatin1(c.key))
            << (c.display ? c.display : "-");
    }
}

namespace {

class AutostartSwitch : public ::testing::Test
{
protected:
    QTemporaryDir root;
#ifdef Q_OS_WIN
    // A key of the tests' own in the registry, gone after each test.
    AutostartEntry entry{"HKEY_CURRENT_USER\\Software\\SonabarTests\\Run\\Sonabar", "C:/Sonabar/sonabar.exe"};
    void TearDown() override
    {
        QSettings("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat).remove("SonabarTests");
    }
#else
    AutostartEntry entry{root.filePath("autostart/sonabar.desktop"), "/usr/bin/sonabar"};
#endif

    QStringList written() const
    {
        return QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(AutostartSwitch, TheCommandLineAsksForIt)
{
    for (const QStringList& on :
         {QStringList{"--autostart", "on"}, {"--autostart=ON"}, {"-autostart", "on"}}) {
        const CommandLine line = parse(on);
        EXPECT_EQ(line.outcome, CommandLine::Outcome::Autostart) << on.join(' ').toStdString();
        EXPECT_EQ(line.autostart, "on");
    }
    EXPECT_EQ(parse({"--autostart", "off"}).autostart, "off");
    EXPECT_TRUE(parseCommandLine({"sonabar", "--help"}, entry.path()).text.contains(entry.path()))
        << "the help names the autostart file";
}

TEST(CommandLine, TheHelpBreaksLinesBetweenWordsAndShowsTheAutostartPathWhole)
{
    const QString longName(90, u'x');
    const QString paths[] = {
        "/home/a/.config/autostart/sonabar.desktop",
        "/home/a/" + longName + "/autostart/sonabar.desktop",
        "/home/a user with a long name/.config/" + longName + "/autostart/sonabar.desktop",
    };
    for (const QString& path : paths) {
        const QString help = parseCommandLine({"sonabar", "--help"}, path).text;
        const QStringList lines = help.split(u'\n');
        EXPECT_TRUE(lines.contains("  " + path)) << help.toStdString();
        for (const QString& line : lines) {
            if (!line.contains(path)) {
                EXPECT_LE(line.size(), 79) << line.toStdString();
            }
        }
        // Every word of the texts stays whole: a word cut at a line's end would be two here.
        const QStringList words = help.simplified().split(u' ');
        for (const char* word : {"removing", "description", "settings.", "(starts", "through"})
            EXPECT_TRUE(words.contains(QLatin1String(word))) << word << "\n" << help.toStdString();
    }
}

TEST_F(AutostartSwitch, OnWritesTheEntryAndOffRemovesIt)
{
    for (int i = 0; i < 2; ++i) {
        const AutostartOutcome o = switchAutostart("on", entry);
        EXPECT_EQ(o.exitCode, 0) << o.errors.toStdString();
        EXPECT_TRUE(entry.exists());
        EXPECT_TRUE(o.output.contains(entry.path())) << o.output.toStdString();
#ifndef Q_OS_WIN // the registry value is no file
        EXPECT_EQ(written(), QStringList{"autostart"});
#endif
    }
    AutostartOutcome off = switchAutostart("off", entry);
    EXPECT_EQ(off.exitCode, 0);
    EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(off.output.contains("no longer")) << off.output.toStdString();
    off = switchAutostart("off", entry);
    EXPECT_EQ(off.exitCode, 0) << "already off";
    EXPECT_TRUE(off.output.contains("there is no")) << off.output.toStdString();
}

#ifndef Q_OS_WIN // a file in the way of the folder: the desktop entry's case
TEST_F(AutostartSwitch, AnEntryThatCannotBeWrittenFails)
{
    QFile blocker(root.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const AutostartOutcome o = switchAutostart("on", entry);
    EXPECT_EQ(o.exitCode, CommandLine::kFailed);
    EXPECT_TRUE(o.errors.startsWith("sonabar: could not write " + entry.path())) << o.errors.toStdString();
}
#endif
