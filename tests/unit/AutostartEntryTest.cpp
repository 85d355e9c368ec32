#include "app/AutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The desktop entry's cases; Windows writes a registry value instead (RunKeyAutostartTest).
#ifndef Q_OS_WIN
namespace {

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo& f : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (f.isDir())
            for (const QString& inner : filesUnder(f.filePath()))
                files << f.fileName() + '/' + inner;
        else
            files << f.fileName();
    }
    return files;
}

QString execLine(const QString& text)
{
    for (const QString& line : text.split('\n'))
        if (line.startsWith("Exec="))
            return line.mid(5);
    return {};
}

} // namespace

TEST(AutostartEntry, ExecArgumentsAreQuotedAndEscapedAsDesktopEntriesNeed)
{
    const struct
    {
        const char* path;
        const char* exec;
    } rows[] = {
        {"/usr/bin/sonabar", "/usr/bin/sonabar"},
        {"/opt/My Apps/sonabar", "\"/opt/My Apps/sonabar\""},
        {"/home/a/100%/sonabar", "/home/a/100%%/sonabar"},
        {"/home/a/$HOME/sonabar", "\"/home/a/\\\\$HOME/sonabar\""},
        {"/home/a/\"q\"/sonabar", "\"/home/a/\\\\\"q\\\\\"/sonabar\""},
        {"/home/a/back\\slash", "\"/home/a/back\\\\\\\\slash\""},
        {"/home/a/it's/sonabar", "\"/home/a/it's/sonabar\""},
        {"/home/a/`x`;y&z|w/s", "\"/home/a/\\\\`x\\\\`;y&z|w/s\""},
        {"/home/a/b=c/son-abar_1.2", "/home/a/b=c/son-abar_1.2"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(AutostartEntry::execArgument(QString::fromUtf8(r.path)), QString::fromUtf8(r.exec))
            << r.path;
}

TEST(AutostartEntry, WritesOnlyItsFileAndRemovesOnlyIt)
{
    QTemporaryDir root;
    const QString config = root.filePath("config");
    const QString path = config + "/autostart/sonabar.desktop";
    const AutostartEntry entry(path, "/opt/My Apps/sonabar");
    EXPECT_FALSE(entry.exists());
    EXPECT_EQ(entry.remove(), QString()) << "nothing to remove is no failure";
    EXPECT_FALSE(QFileInfo::exists(config)) << "removing made a folder";

    EXPECT_EQ(entry.write(), QString());
    EXPECT_TRUE(entry.exists());
    EXPECT_EQ(filesUnder(root.path()), QStringList{"config/autostart/sonabar.desktop"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(execLine(text), "\"/opt/My Apps/sonabar\"");
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nIcon=sonabar\n"));

    // Another program's entry in the same folder stays.
    QFile other(config + "/autostart/other.desktop");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(entry.write(), QString()) << "writing again replaces the entry";
    EXPECT_EQ(entry.remove(), QString());
    EXPECT_FALSE(entry.exists());
    EXPECT_EQ(filesUnder(root.path()), QStringList{"config/autostart/other.desktop"});
}

TEST(AutostartEntry, OffRemovesTheFolderOnlyWhenSonabarMadeItAndNothingElseIsThere)
{
    const struct
    {
        const char* name;
        bool folderBefore;
        int writes;
        bool otherFileAfter;
        bool folderStays;
    } rows[] = {
        {"made by Sonabar", false, 1, false, false},
        {"made by Sonabar, written twice", false, 2, false, false},
        {"the user's, empty", true, 1, false, true},
        {"made by Sonabar, another entry since", false, 1, true, true},
    };
    for (const auto& r : rows) {
        QTemporaryDir root;
        const QString folder = root.filePath("config/autostart");
        if (r.folderBefore) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        const AutostartEntry entry(folder + "/sonabar.desktop", "/usr/bin/sonabar");
        for (int i = 0; i < r.writes; ++i)
            ASSERT_EQ(entry.write(), QString()) << r.name;
        if (r.otherFileAfter) {
            QFile other(folder + "/other.desktop");
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(entry.remove(), QString()) << r.name;
        EXPECT_FALSE(entry.exists()) << r.name;
        EXPECT_EQ(QFileInfo(folder).isDir(), r.folderStays) << r.name;
        EXPECT_TRUE(QFileInfo(root.filePath("config")).isDir())
            << r.name << ": only the autostart folder goes";
    }
}

TEST(AutostartEntry, FailuresAreToldAndLeaveNothing)
{
    QTemporaryDir root;
    QFile blocker(root.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const AutostartEntry blocked(root.filePath("config/autostart/sonabar.desktop"), "/usr/bin/sonabar");
    EXPECT_FALSE(blocked.write().isEmpty());

    const AutostartEntry unwritable(root.filePath("x/sonabar.desktop"), "/home/a/new\nline/sonabar");
    EXPECT_EQ(AutostartEntry::text(unwritable.programFile()), QString());
    EXPECT_FALSE(unwritable.write().isEmpty());
    EXPECT_EQ(filesUnder(root.path()), QStringList{"config"});
}

TEST(AutostartEntry, TheEntryIsValidForTheDesktopsOwnValidator)
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (./setup installs it)";
    QTemporaryDir root;
    // The last one goes into a folder it makes, and so carries the word that the folder is Sonabar's.
    const struct
    {
        const char* program;
        const char* entry;
    } rows[] = {
        {"/usr/bin/sonabar", "sonabar.desktop"},
        {"/opt/My Apps/100% $HOME/\"sona\"bar", "sonabar.desktop"},
        {"/a/back\\slash", "sonabar.desktop"},
        {"/usr/bin/sonabar", "made/sonabar.desktop"},
    };
    for (const auto& [program, file] : rows) {
        const AutostartEntry entry(root.filePath(file), QString::fromUtf8(program));
        ASSERT_EQ(entry.write(), QString());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(validator, {entry.path()});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << program;
        EXPECT_EQ(p.readAll().toStdString(), "") << program;
    }
}

TEST(AutostartEntry, ThisUsersEntryStartsThisProgram)
{
    QTemporaryDir root;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", root.path().toLocal8Bit());
    const AutostartEntry entry = AutostartEntry::forThisUser();
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(entry.path(), root.filePath("autostart/sonabar.desktop"));
    EXPECT_EQ(entry.programFile(), QCoreApplication::applicationFilePath());
}
#endif
