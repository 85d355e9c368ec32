#include "core/AtomicWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Where the system has no unnamed temporary files, a save killed half-way leaves "<name>.XXXXXX".
TEST(AtomicWrite, ASuccessfulWriteRemovesWhatInterruptedWritesLeftBesideTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sonabar.ini"));
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-600);
    const struct
    {
        const char* name;
        bool old;
        bool removed;
    } rows[] = {
        {"Sonabar.ini.AbC123", true, true},
        {"Sonabar.ini.q1w2e3", false, false}, // young: another save may still be writing it
        {"Sonabar.ini.bak", true, false},
        {"Sonabar.ini.AbC1234", true, false},
        {"Sonabar.ini.Ab-123", true, false},
        {"Other.ini.AbC123", true, false},
        {"xSonabar.ini.AbC123", true, false},
    };
    for (const auto& row : rows) {
        QFile f(dir.filePath(QString::fromLatin1(row.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left over");
        f.flush(); // a later flush would make the file young again
        if (row.old) {
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    const QString folderLike = dir.filePath(QStringLiteral("Sonabar.ini.Dir123"));
    ASSERT_TRUE(QDir().mkdir(folderLike));

    ASSERT_TRUE(writeFileAtomically(path, "new", 1024));
    EXPECT_EQ(bytesOf(path), "new");
    for (const auto& row : rows)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(row.name))), !row.removed) << row.name;
    EXPECT_TRUE(QFileInfo(folderLike).isDir());
}

// POSIX cases: Windows has no pipes in its file system, and QFile::link makes a shortcut (.lnk)
// there, which is an ordinary file.
#ifndef Q_OS_WIN
// Writing through the link would write into whatever it points at; the link itself is replaced.
TEST(AtomicWrite, ALinkToSomethingOtherThanAFileIsReplacedAndItsTargetLeftAlone)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString path = dir.filePath(QStringLiteral("Sonabar.ini"));
    ASSERT_TRUE(QFile::link(pipe, path));

    ASSERT_TRUE(writeFileAtomically(path, "settings", 1024));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(bytesOf(path), "settings");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(AtomicWrite, ALinkToAFileStillWritesTheFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept/Sonabar.ini"));
    ASSERT_TRUE(writeFileAtomically(target, "old", 1024));
    const QString path = dir.filePath(QStringLiteral("Sonabar.ini"));
    ASSERT_TRUE(QFile::link(target, path));

    ASSERT_TRUE(writeFileAtomically(path, "new", 1024));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(bytesOf(target), "new");
}
#endif
