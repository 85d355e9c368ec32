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
    QString prefix = root.filePath("prefix");
    QString program = prefix + "/bin";
    QString user = root.filePath("config/sonabar");
    QString shared = prefix + "/share/sonabar";

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(program)); }

    DataFolder folder(bool programWritable)
    {
        return DataFolder({program, user, root.filePath("sonabar.ini"), shared,
                           [programWritable](const QString&) { return programWritable; }});
    }
    static void touch(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

TEST_F(DataFolderTest, BesideTheProgramOnlyWhenAskedForAndWritable)
{
    const struct
    {
        const char* name;
        QStringList files; // relative to the prefix, whose bin/ is the program folder
        bool writable;
        bool portable;
    } rows[] = {
        {"none", {}, true, false},
        {"other files beside the program", {"bin/sonabar.html", "bin/Language.txt"}, true, false},
        {"marker", {"bin/portable"}, true, true},
        {"existing file", {"bin/Sonabar.ini"}, true, true},
        {"build tree", {"bin/CMakeCache.txt"}, true, true},
        {"below a build tree", {"CMakeCache.txt"}, true, true},
        {"read-only folder with a marker", {"bin/portable"}, false, false},
        {"read-only folder with a settings file", {"bin/Sonabar.ini"}, false, false},
        {"read-only build tree", {"CMakeCache.txt"}, false, false},
        {"read-only folder, none", {}, false, false},
        {"a folder named portable", {"bin/portable/x"}, true, false},
        {"a settings file in the parent", {"Sonabar.ini", "portable"}, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(QDir(prefix).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(program));
        for (const QString& f : r.files)
            touch(prefix + '/' + f);

        const DataFolder f = folder(r.writable);
#ifdef Q_OS_WIN // beside the program wherever it can write, as the original keeps its file
        const QString expected = r.writable ? program : user;
#else
        const QString expected = r.portable ? program : user;
#endif
        EXPECT_EQ(f.dataFolder(), expected);
        EXPECT_EQ(f.configPath(), expected + "/Sonabar.ini");
        EXPECT_EQ(f.programFolder(), program);
        EXPECT_EQ(f.legacyConfigPath(), root.filePath("sonabar.ini"));
    }
    EXPECT_FALSE(QFileInfo::exists(user)) << "created only when something is written there";
}

TEST_F(DataFolderTest, WritabilityIsTheProgramFoldersOwn)
{
    touch(program + "/portable");
    QStringList probed;
    const DataFolder f({program, user, root.filePath("sonabar.ini"), shared, [&](const QString& folder) {
                            probed << folder;
                            return true;
                        }});
    EXPECT_EQ(f.dataFolder(), program);
    EXPECT_EQ(probed, QStringList{program});
}

TEST_F(DataFolderTest, DataFilesAreLookedForInTheDataFolderThenBesideTheProgramThenInTheSharedFolder)
{
    const DataFolder f = folder(false);
    touch(user + "/Language.txt");
    touch(program + "/Language.txt");
    touch(shared + "/Language.txt");
    touch(program + "/skin.bmp");
    touch(shared + "/skin.bmp");
    touch(shared + "/sonabar.html");
    ASSERT_TRUE(QDir().mkpath(user + "/Sonabar.txt"));
    ASSERT_TRUE(QDir().mkpath(program + "/Sonabar.txt"));

    EXPECT_EQ(f.lookupFolders(), (QStringList{user, program, shared}));
    EXPECT_EQ(f.findDataFile("Language.txt"), user + "/Language.txt");
    EXPECT_EQ(f.findDataFile("skin.bmp"), program + "/skin.bmp");
    EXPECT_EQ(f.findDataFile("sonabar.html"), shared + "/sonabar.html");
    EXPECT_EQ(f.findDataFile("Sonabar.txt"), QString()) << "a folder is not a data file";
    EXPECT_EQ(f.findDataFile("Sonabar.doc"), QString());
}

TEST_F(DataFolderTest, APortableCopyLooksInItsOwnFolderOnce)
{
    touch(program + "/portable");
    const DataFolder f({program, user, root.filePath("sonabar.ini")});
    EXPECT_EQ(f.dataFolder(), program);
    EXPECT_EQ(f.lookupFolders(), QStringList{program}) << "no shared folder given";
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
// The old versions kept their file in the drive root; the user folder is the roaming %APPDATA%'s.
TEST_F(DataFolderTest, SystemPathsAreWindowsOwn)
{
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", QDir::toNativeSeparators(root.filePath("Roaming")).toLocal8Bit());
    const DataFolder::Paths paths = DataFolder::systemPaths();
    qputenv("APPDATA", saved);
    EXPECT_EQ(paths.legacyConfig, "c:\\sonabar.ini");
    EXPECT_EQ(paths.programFolder, QCoreApplication::applicationDirPath());
    EXPECT_EQ(paths.userFolder, root.filePath("Roaming/Sonabar"));
    EXPECT_TRUE(DataFolder::systemPaths().userFolder.endsWith("/AppData/Roaming/Sonabar"))
        << DataFolder::systemPaths().userFolder.toStdString();
}

// An installed copy keeps its settings in the user's folder, even where it could write beside itself.
TEST_F(DataFolderTest, UnderProgramFilesTheSettingsGoToTheUsersFolder)
{
    const QByteArray saved = qgetenv("ProgramFiles");
    qputenv("ProgramFiles", QDir::toNativeSeparators(prefix).toLocal8Bit());
    const QString data = folder(true).dataFolder();
    qputenv("ProgramFiles", QDir::toNativeSeparators(prefix + "-other").toLocal8Bit());
    const QString besideAnotherFolder = folder(true).dataFolder();
    qputenv("ProgramFiles", saved);
    EXPECT_EQ(data, user);
    EXPECT_EQ(besideAnotherFolder, program) << "a folder that only begins alike";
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
    EXPECT_EQ(withXdg.sharedFolder,
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/sonabar"));
}

TEST_F(DataFolderTest, TheTestsRunFromTheirBuildTree)
{
    // The build tree keeps its settings beside the program, as a developer expects of build/sonabar.
    EXPECT_TRUE(DataFolder::isBuildTree(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(DataFolder::isBuildTree(QStringLiteral(SONABAR_BUILD_DIR)));
    EXPECT_FALSE(DataFolder::isBuildTree(program));
}
#endif
