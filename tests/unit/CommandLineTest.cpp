#include "app/CommandLine.h"
#include "app/AutostartEntry.h"
#include "extras/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CommandLineTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    AutostartEntry entry{root.filePath("autostart/sonabar.desktop"), "/usr/bin/sonabar"};

    CommandLine::Outcome run(QStringList args)
    {
        args.prepend("/usr/bin/sonabar");
        return CommandLine::run(args, entry);
    }
    QStringList written() const
    {
        return QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(CommandLineTest, TheProgramStartsWithoutOptionsOrWithQtsOwn)
{
    for (const QStringList& args : {QStringList{},
                                    {"-platform", "offscreen"},
                                    {"-session", "1234abcd"},
                                    {"-style=Fusion", "-reverse"},
                                    {"-display", ":1", "-name", "mixer"}}) {
        const CommandLine::Outcome o = run(args);
        EXPECT_TRUE(o.startProgram) << args.join(' ').toStdString();
        EXPECT_EQ(o.output, QString());
        EXPECT_EQ(o.errors, QString());
    }
    EXPECT_EQ(written(), QStringList());
}

TEST_F(CommandLineTest, HelpAndVersionEndWithTheirText)
{
    for (const QStringList& args : {QStringList{"--help"}, {"-h"}, {"--help", "--autostart", "on"}}) {
        const CommandLine::Outcome o = run(args);
        EXPECT_FALSE(o.startProgram);
        EXPECT_EQ(o.exitCode, 0);
        for (const char* option : {"--autostart <on|off>", "-h, --help", "-v, --version"})
            EXPECT_TRUE(o.output.contains(option)) << option;
        EXPECT_TRUE(o.output.contains(entry.path())) << "the help names the autostart file";
        EXPECT_FALSE(o.output.contains("platform")) << "Qt's options are Qt's to tell";
    }
    for (const QStringList& args : {QStringList{"--version"}, {"-v"}}) {
        const CommandLine::Outcome o = run(args);
        EXPECT_FALSE(o.startProgram);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.output, "Sonabar " + ProgramVersion::current().text() + "\n");
    }
    EXPECT_EQ(written(), QStringList()) << "the help wins over --autostart";
}

TEST_F(CommandLineTest, BadCommandLinesEndWithAUsageError)
{
    const struct
    {
        QStringList args;
        const char* told;
    } rows[] = {
        {{"--bogus"}, "Unknown option 'bogus'"},
        {{"--autostart"}, "Missing value after '--autostart'"},
        {{"--autostart", "maybe"}, "--autostart takes on or off, not 'maybe'"},
        {{"volume"}, "Unexpected argument 'volume'"},
        {{"-platform"}, "Missing value after '-platform'"},
    };
    for (const auto& r : rows) {
        const CommandLine::Outcome o = run(r.args);
        EXPECT_FALSE(o.startProgram) << r.told;
        EXPECT_EQ(o.exitCode, CommandLine::kUsageError) << r.told;
        EXPECT_TRUE(o.errors.startsWith("sonabar: ")) << o.errors.toStdString();
        EXPECT_TRUE(o.errors.contains(r.told)) << o.errors.toStdString();
        EXPECT_TRUE(o.errors.contains("sonabar --help")) << o.errors.toStdString();
        EXPECT_EQ(o.output, QString());
    }
    EXPECT_EQ(written(), QStringList());
}

TEST_F(CommandLineTest, AutostartOnWritesTheEntryAndOffRemovesIt)
{
    for (const QStringList& on :
         {QStringList{"--autostart", "on"}, {"--autostart=ON"}, {"-autostart", "on"}}) {
        const CommandLine::Outcome o = run(on);
        EXPECT_FALSE(o.startProgram);
        EXPECT_EQ(o.exitCode, 0) << o.errors.toStdString();
        EXPECT_TRUE(entry.exists());
        EXPECT_TRUE(o.output.contains(entry.path())) << o.output.toStdString();
        EXPECT_EQ(written(), QStringList{"autostart"});
    }

    CommandLine::Outcome off = run({"--autostart", "off"});
    EXPECT_FALSE(off.startProgram);
    EXPECT_EQ(off.exitCode, 0);
    EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(off.output.contains("no longer")) << off.output.toStdString();

    off = run({"--autostart", "off"});
    EXPECT_EQ(off.exitCode, 0) << "already off";
    EXPECT_TRUE(off.output.contains("there is no")) << off.output.toStdString();
}

TEST_F(CommandLineTest, AnAutostartEntryThatCannotBeWrittenFails)
{
    QFile blocker(root.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const CommandLine::Outcome o = run({"--autostart", "on"});
    EXPECT_FALSE(o.startProgram);
    EXPECT_EQ(o.exitCode, CommandLine::kFailed);
    EXPECT_TRUE(o.errors.startsWith("sonabar: could not write " + entry.path())) << o.errors.toStdString();
}
