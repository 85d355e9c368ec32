// The real program with a pipe nobody writes to at the place of every file it reads beside its
// settings: the start must not wait on any of them, and the exit saves a real Sonabar.conf.
#include "DesktopSession.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

TEST(SideFilesE2E, PipesAtTheSideFilesNeitherHoldTheStartNorTheExit)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    ASSERT_TRUE(QDir().mkpath(session.programFolder()));
    const QStringList names{QStringLiteral("Sonabar.conf"), QStringLiteral("Profiles.names"),
                            QStringLiteral("Language.txt"), QStringLiteral("skin.bmp")};
    for (const QString& name : names) {
        const QString path = session.programFolder() + u'/' + name;
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name.toStdString();
    }
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    const DesktopSession::Run volume = session.runSonabar({QStringLiteral("--volume"), QStringLiteral("40")});
    EXPECT_EQ(volume.exitCode, 0) << volume.err.toStdString() << session.logs().toStdString();

    const std::optional<int> status = session.stopSonabar();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    const QFileInfo conf(session.programFolder() + QStringLiteral("/Sonabar.conf"));
    EXPECT_TRUE(conf.isFile() && !conf.isSymLink()) << "the exit writes a real Sonabar.conf in its place";
    for (const QString& name : names.mid(1)) {
        struct stat st;
        const QByteArray path = QFile::encodeName(session.programFolder() + u'/' + name);
        ASSERT_EQ(::lstat(path.constData(), &st), 0) << name.toStdString();
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name.toStdString() << " is left as it was";
    }
}

// A typo in Profiles.names, the users' own copies beside the files (and beside a linked Sonabar.conf's
// target), all older than the minute after which a temporary of ours counts as left over.
TEST(SideFilesE2E, ADamagedNamesFileAndTheUsersCopiesOutliveAStartAndAnExit)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    const QString folder = session.programFolder();
    const QString kept = folder + QStringLiteral("/../kept");
    ASSERT_TRUE(QDir().mkpath(kept));
    const QByteArray damaged = R"({"slots":[{"slot":1,"profile":"P","lines":["Master"]},]})";
    const QStringList copies{
        folder + QStringLiteral("/Sonabar.ini.backup"), folder + QStringLiteral("/Profiles.names.backup"),
        kept + QStringLiteral("/my.conf.backup"), kept + QStringLiteral("/my.conf.orig01")};
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-120);
    for (const QString& path : copies + QStringList{folder + QStringLiteral("/Profiles.names"),
                                                    kept + QStringLiteral("/my.conf")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(path.endsWith(QLatin1String("my.conf")) ? QByteArray("[General]\n") : damaged);
        file.flush();
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::link(kept + QStringLiteral("/my.conf"), folder + QStringLiteral("/Sonabar.conf")));

    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    const std::optional<int> status = session.stopSonabar();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

    QFile names(folder + QStringLiteral("/Profiles.names"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_EQ(names.readAll(), damaged) << "byte for byte as it was";
    const QString log = session.sonabar().log();
    EXPECT_EQ(log.count(QStringLiteral("Profiles.names is left as it was")), 1) << log.toStdString();
    for (const QString& path : copies)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Sonabar.conf")).isSymLink());
    QFile conf(kept + QStringLiteral("/my.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("MediaKeys=")) << "saved through the link";
}

} // namespace
