#include "core/SafeFileRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using SafeFileRead::Status;

class SafeFileReadTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString regular(const char* name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
#ifndef Q_OS_WIN
    QString pipe() const
    {
        const QString path = dir.filePath(QStringLiteral("pipe"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString linkTo(const char* target) const
    {
        const QString path = dir.filePath(QStringLiteral("link"));
        EXPECT_TRUE(QFile::link(QString::fromLatin1(target), path));
        return path;
    }
#endif
};

} // namespace

// Pipes and links to devices are POSIX cases: Windows has no pipes in its file system, and QFile::link
// makes a shortcut (.lnk) there, which is an ordinary file.

// A pipe that nobody writes to would block an ordinary open for ever, and a device would never end.
TEST_F(SafeFileReadTest, OnlyRegularFilesAreReadAndNeverBeyondTheBound)
{
    const struct
    {
        QString path;
        Status status;
        QByteArray bytes;
    } rows[] = {
        {regular("small", "abc"), Status::Read, "abc"},
        {regular("empty", ""), Status::Read, ""},
        {regular("exact", "12345678"), Status::Read, "12345678"},
        {regular("over", "123456789"), Status::TooLarge, "12345678"},
        {dir.filePath("absent"), Status::Missing, ""},
        {dir.path(), Status::NotRegular, ""},
#ifndef Q_OS_WIN
        {pipe(), Status::NotRegular, ""},
        {linkTo("/dev/zero"), Status::NotRegular, ""},
#endif
    };
    for (const auto& row : rows) {
        const SafeFileRead::Result r = SafeFileRead::read(row.path, 8);
        EXPECT_EQ(r.status, row.status) << row.path.toStdString();
        EXPECT_EQ(r.bytes, row.bytes) << row.path.toStdString();
    }
}

TEST_F(SafeFileReadTest, ALargeFileIsReadOnlyUpToTheBound)
{
    const QString path = regular("large", "head");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(200LL * 1024 * 1024)); // sparse
    f.close();
    const SafeFileRead::Result r = SafeFileRead::read(path, 100 * 1024);
    EXPECT_EQ(r.status, Status::TooLarge);
    EXPECT_EQ(r.bytes.size(), 100 * 1024);
    EXPECT_TRUE(r.bytes.startsWith("head"));
}

TEST_F(SafeFileReadTest, OpeningForADecoderTakesRegularFilesOnly)
{
    QFile file;
    EXPECT_TRUE(SafeFileRead::openRegular(regular("picture", "BM.."), file));
    EXPECT_EQ(file.readAll(), "BM..");
#ifdef Q_OS_WIN
    for (const QString& path : {dir.path(), dir.filePath("absent")}) {
#else
    for (const QString& path : {pipe(), linkTo("/dev/zero"), dir.path(), dir.filePath("absent")}) {
#endif
        QFile other;
        EXPECT_FALSE(SafeFileRead::openRegular(path, other)) << path.toStdString();
        EXPECT_FALSE(other.isOpen());
    }
}

TEST_F(SafeFileReadTest, CanOpenTellsWithoutWaiting)
{
    EXPECT_TRUE(SafeFileRead::canOpen(regular("small", "abc")));
#ifndef Q_OS_WIN
    EXPECT_TRUE(SafeFileRead::canOpen(pipe())) << "answered at once, although nobody writes";
#endif
    EXPECT_FALSE(SafeFileRead::canOpen(dir.path()));
    EXPECT_FALSE(SafeFileRead::canOpen(dir.filePath("absent")));
}
