#include "core/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DataFolderTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QString program = root.filePath("program");
    QString user = root.filePath("config/sonabar");

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(program)); }

    DataFolder folder(bool programWritable)
    {
        return DataFolder({program, user, root.filePath("sonabar.ini"),
                           [programWritable](const QString&) { return programWritable; }});
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

TEST_F(DataFolderTest, ProgramFolderWhenWritableElseTheUserFolder)
{
    const DataFolder portable = folder(true);
    EXPECT_EQ(portable.dataFolder(), program);
    EXPECT_EQ(portable.configPath(), program + "/Sonabar.ini");

    const DataFolder installed = folder(false);
    EXPECT_EQ(installed.dataFolder(), user);
    EXPECT_EQ(installed.configPath(), user + "/Sonabar.ini");
    EXPECT_EQ(installed.programFolder(), program);
    EXPECT_EQ(installed.legacyConfigPath(), root.filePath("sonabar.ini"));
    EXPECT_FALSE(QFileInfo::exists(user)) << "created only when something is written there";
}

TEST_F(DataFolderTest, DataFilesAreLookedForInTheDataFolderFirst)
{
    const DataFolder f = folder(false);
    ASSERT_TRUE(QDir().mkpath(user));
    touch(user + "/Language.txt");
    touch(program + "/Language.txt");
    touch(program + "/skin.bmp");
    ASSERT_TRUE(QDir().mkpath(user + "/sonabar.html"));

    EXPECT_EQ(f.findDataFile("Language.txt"), user + "/Language.txt");
    EXPECT_EQ(f.findDataFile("skin.bmp"), program + "/skin.bmp");
    EXPECT_EQ(f.findDataFile("sonabar.html"), QString()) << "a folder is not a data file";
    EXPECT_EQ(f.findDataFile("Sonabar.txt"), QString());
}

TEST_F(DataFolderTest, WritableMeansAFileCanBeCreated)
{
    EXPECT_TRUE(DataFolder::canCreateFileIn(program));
    EXPECT_TRUE(QDir(program).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        << "probe left behind";
    EXPECT_FALSE(DataFolder::canCreateFileIn(root.filePath("absent")));
    touch(root.filePath("plain"));
    EXPECT_FALSE(DataFolder::canCreateFileIn(root.filePath("plain")));
    EXPECT_FALSE(DataFolder::canCreateFileIn(QString()));
}

#ifdef _WIN32
// The old versions kept their file in the drive root; the user folder is the one Windows gives.
TEST_F(DataFolderTest, SystemPathsAreWindowsOwn)
{
    const DataFolder::Paths paths = DataFolder::systemPaths();
    EXPECT_EQ(paths.legacyConfig, "c:\\sonabar.ini");
    EXPECT_EQ(paths.programFolder, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(paths.userFolder.endsWith("/sonabar")) << paths.userFolder.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(paths.userFolder));
}
#else
TEST_F(DataFolderTest, SystemPathsFollowTheEnvironment)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", root.filePath("xdg").toLocal8Bit());
    const DataFolder::Paths withXdg = DataFolder::systemPaths();
    qunsetenv("XDG_CONFIG_HOME");
    const DataFolder::Paths withoutXdg = DataFolder::systemPaths();
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);

    EXPECT_EQ(withXdg.userFolder, root.filePath("xdg/sonabar"));
    EXPECT_EQ(withoutXdg.userFolder, QDir::homePath() + "/.config/sonabar");
    EXPECT_EQ(withXdg.programFolder, QCoreApplication::applicationDirPath());
    EXPECT_EQ(withXdg.legacyConfig, QDir::homePath() + "/sonabar.ini");
}
#endif
