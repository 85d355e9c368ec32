// The real program with a pipe nobody writes to at the place of every file it reads beside its
// settings: the start must not wait on any of them, and the exit saves a real Sonabar.conf.
#include "DesktopSession.h"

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

} // namespace
