// The parts of the instance socket that need no running program: the request line's bound, the
// private folder and its fallback, the start lock, and where a pop-up opens for a host's point.
#include "app/InstanceFolder.h"
#include "app/RequestReader.h"
#include "app/StartLock.h"
#include "tray/PopUpPoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

} // namespace
#endif

TEST(RequestReader, ALineInAnyPiecesAndNothingPastTheBound)
{
    using S = RequestReader::State;
    const QByteArray atBound(RequestReader::kMaxBytes, 'x');
    const struct
    {
        std::vector<QByteArray> pieces;
        S state;
        QByteArray line;
    } rows[] = {
        {{"volume +5\n"}, S::Complete, "volume +5"},
        {{"vol", "ume", " +5", "\r\n"}, S::Complete, "volume +5"},
        {{"show\nquit\n"}, S::Complete, "show"},
        {{"show"}, S::Incomplete, "show"},
        {{atBound, "\n"}, S::Complete, atBound},
        {{atBound, "y"}, S::TooLong, ""},
        {{atBound + "y\n"}, S::TooLong, ""},
        {{"x", QByteArray(RequestReader::kMaxBytes, 'x'), "\n"}, S::TooLong, ""},
        {{"\n"}, S::Complete, ""},
    };
    for (const auto& row : rows) {
        RequestReader reader;
        for (const QByteArray& piece : row.pieces)
            reader.add(piece.constData(), piece.size());
        EXPECT_EQ(reader.state(), row.state) << row.pieces.front().left(20).toStdString();
        EXPECT_EQ(reader.line(), row.line);
    }
}

TEST(PopUpPoint, APointFromOutsideLandsOnTheNearestScreen)
{
    const QList<QRect> two = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
    const struct
    {
        QPoint at;
        QPoint expected;
    } rows[] = {
        {{200, 150}, {200, 150}},     {{1500, 900}, {1500, 900}}, {{INT_MAX, INT_MAX}, {2303, 1023}},
        {{INT_MIN, INT_MIN}, {0, 0}}, {{500, 900}, {500, 767}},   {{-40, 300}, {0, 300}},
        {{1100, -5}, {1100, 0}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PopUpPoint::onScreen(row.at, two), row.expected) << row.at.x() << "," << row.at.y();
    EXPECT_EQ(PopUpPoint::onScreen({7, 9}, {}), QPoint(7, 9));
}

// The private folder and the start lock are the AF_UNIX socket's; Windows has a named pipe instead.
#ifndef Q_OS_WIN
namespace {

class InstanceFolderTest : public ::testing::Test
{
protected:
    QProcessEnvironment env(const QString& runtime) const
    {
        QProcessEnvironment e;
        if (!runtime.isNull())
            e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        e.insert(QStringLiteral("HOME"), home.path());
        e.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        return e;
    }
    QString runtimeDir(mode_t mode)
    {
        const QString path = home.filePath(QStringLiteral("run"));
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }

    QTemporaryDir home;
};

} // namespace

TEST_F(InstanceFolderTest, APrivateRuntimeFolderElseOneUnderTheCacheFolderNeverTmp)
{
    const InstanceFolder own =
        InstanceFolder::prepare(env(runtimeDir(0700)), QStringLiteral("sonabar-x11-0"));
    EXPECT_EQ(own.path, home.filePath(QStringLiteral("run/sonabar")));
    EXPECT_EQ(modeOf(own.path) & 0777, 0700u);

    const QString file = home.filePath(QStringLiteral("plain-file"));
    QFile(file).open(QIODevice::WriteOnly);
    for (const QString& runtime : {QString(), QStringLiteral("relative/run"), file, runtimeDir(0755),
                                   home.filePath(QStringLiteral("missing"))}) {
        const InstanceFolder f = InstanceFolder::prepare(env(runtime), QStringLiteral("sonabar-x11-0"));
        EXPECT_TRUE(f.path.startsWith(home.filePath(QStringLiteral("cache/sonabar-"))))
            << f.path.toStdString();
        EXPECT_FALSE(f.path.startsWith(QDir::tempPath() + QStringLiteral("/sonabar")))
            << f.path.toStdString();
        EXPECT_EQ(modeOf(f.path) & 0777, 0700u) << runtime.toStdString();
        EXPECT_TRUE(f.error.isEmpty());
    }
}

TEST_F(InstanceFolderTest, WhatStandsAtTheFolderNameIsMadePrivateOrReplaced)
{
    const QString run = runtimeDir(0700);
    const QString folder = run + QStringLiteral("/sonabar");
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    EXPECT_EQ(InstanceFolder::prepare(env(run), QStringLiteral("k")).path, folder);
    EXPECT_EQ(modeOf(folder) & 0777, 0700u) << "an open folder of ours is closed";

    QDir(folder).removeRecursively();
    const QString shared = home.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    ASSERT_TRUE(QFile::link(shared, folder));
    EXPECT_EQ(InstanceFolder::prepare(env(run), QStringLiteral("k")).path, folder);
    EXPECT_TRUE(S_ISDIR(modeOf(folder))) << "the link is replaced by a folder of our own";
    EXPECT_EQ(modeOf(shared) & 0777, 0777u) << "the folder it named was changed";

    const InstanceFolder tooLong = InstanceFolder::prepare(env(run), QString(200, QLatin1Char('k')));
    EXPECT_TRUE(tooLong.path.isEmpty());
    EXPECT_FALSE(tooLong.error.isEmpty());
}

TEST(StartLock, ALeftOverLockFileNeverRefusesAndALiveHolderDoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sonabar-x11-0.lock"));
    {
        // What a lock of another kind leaves: a live process's pid, just written.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("1\nsonabar\nhost\n");
    }
    ::chmod(QFile::encodeName(path).constData(), 0400);
    {
        StartLock lock(path);
        EXPECT_TRUE(lock.tryLock(0));
    }

    const int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    StartLock waiting(path);
    EXPECT_FALSE(waiting.tryLock(3 * StartLock::kPollMs));
    EXPECT_TRUE(waiting.error().isEmpty()) << "held, not broken";
    ::close(holder); // as when the holder dies
    EXPECT_TRUE(waiting.tryLock(0));
}

TEST(StartLock, APipeLinkOrFolderInItsPlaceIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.lock"));
    const QByteArray p = QFile::encodeName(path);
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    const std::function<void()> kinds[] = {
        [&] { ::mkfifo(p.constData(), 0600); },
        [&] { QFile::link(pipe, path); },
        [&] { QDir().mkdir(path); },
    };
    for (const auto& make : kinds) {
        make();
        StartLock lock(path);
        EXPECT_TRUE(lock.tryLock(0)) << lock.error().toStdString();
        EXPECT_TRUE(S_ISREG(modeOf(path)));
        lock.unlock();
        QFile::remove(path);
    }
    QDir().mkpath(path + QStringLiteral("/inside"));
    StartLock blocked(path);
    EXPECT_FALSE(blocked.tryLock(0));
    EXPECT_FALSE(blocked.error().isEmpty()) << "a folder with something in it is not ours to empty";
}
#endif
