// Where the real program keeps its settings when it is installed rather than a portable copy.
#include "DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

TEST(DataFolderE2E, AnInstalledCopyKeepsItsSettingsInTheUsersConfigFolder)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    // A folder the user can write, as ~/.local/bin is: writable is not enough to be portable.
    ASSERT_TRUE(session.startSonabar({}, DesktopSession::Copy::Installed)) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    const std::optional<int> status = session.stopSonabar();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

    QFile ini(session.userDataFolder() + QStringLiteral("/Sonabar.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly))
        << "no Sonabar.ini in " << session.userDataFolder().toStdString();
    EXPECT_EQ(ini.readAll().count("\r\n"), 44);
    EXPECT_EQ(QDir(session.programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sonabar")})
        << "nothing is written beside an installed program";
}

// A folder named Sonabar.ini beside a portable copy: the settings go to the user's folder instead of
// nowhere, and the program says where.
TEST(DataFolderE2E, APortableFolderThatCannotTakeTheSettingsGivesWayToTheUsersFolder)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    const QString blocker = session.programFolder() + QStringLiteral("/Sonabar.ini");
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/kept")));
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    const std::optional<int> status = session.stopSonabar();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

    QFile ini(session.userDataFolder() + QStringLiteral("/Sonabar.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << session.logs().toStdString();
    EXPECT_EQ(ini.readAll().count("\r\n"), 44);
    EXPECT_TRUE(QFileInfo(blocker + QStringLiteral("/kept")).isDir()) << "the folder is left as it was";
    const QString log = session.sonabar().log();
    EXPECT_EQ(log.count(QStringLiteral("the settings are kept in ") + session.userDataFolder()), 1)
        << log.toStdString();
}

} // namespace
