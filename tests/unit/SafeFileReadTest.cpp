#include "core/SafeFileRead.h"

#ifndef Q_OS_WIN
#include "DeviceNode.h"
#endif

#include <QFile>
#include <QTemporaryDir>
#include <functional>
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
        if (!QFile::exists(path))
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    // A link to a device node of the test's own, or to a pipe where no node can be made; noNode
    // says why then.
    QString linkToDevice()
    {
        const QString node = dir.filePath(QStringLiteral("node"));
        if (!QFile::exists(node))
            noNode = DeviceNode::makeEndless(node);
        const QString path = dir.filePath(QStringLiteral("link"));
        QFile::remove(path);
        EXPECT_TRUE(QFile::link(noNode.isEmpty() ? node : pipe(), path));
        return path;
    }
    QString noNode;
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
        {linkToDevice(), Status::NotRegular, ""},
#endif
    };
    for (const auto& row : rows) {
        const SafeFileRead::Result r = SafeFileRead::read(row.path, 8);
        EXPECT_EQ(r.status, row.status) << row.path.toStdString();
        EXPECT_EQ(r.bytes, row.bytes) << row.path.toStdString();
    }
#ifndef Q_OS_WIN
    if (!noNode.isEmpty())
        GTEST_SKIP() << "the other cases passed; of a link to a device only one to a pipe: "
                     << noNode.toStdString();
#endif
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
    for (const QString& path : {pipe(), linkToDevice(), dir.path(), dir.filePath("absent")}) {
#endif
        QFile other;
        EXPECT_FALSE(SafeFileRead::openRegular(path, other)) << path.toStdString();
        EXPECT_FALSE(other.isOpen());
    }
}

#ifndef Q_OS_WIN
// Between the look and the open another process may put something else at the path; what was opened
// is looked at again. Without that second look the pipe would read as an empty file and the device
// as endless zeros.
TEST_F(SafeFileReadTest, APathReplacedBetweenTheLookAndTheOpenIsNotRead)
{
    const QString device = dir.filePath(QStringLiteral("device"));
    const QString deviceLink = dir.filePath(QStringLiteral("device link"));
    const QString noDevice = DeviceNode::makeEndless(device);
    ASSERT_TRUE(noDevice.isEmpty() || QFile::link(pipe(), device));
    ASSERT_TRUE(QFile::link(device, deviceLink));
    const QString path = dir.filePath(QStringLiteral("settings"));
    const QString spare = dir.filePath(QStringLiteral("spare"));
    // A regular file at the path when it is looked at, swapIn's node (by a second name) when it is opened.
    const auto swappedDuring = [&](const QString& swapIn, const std::function<void()>& look) {
        QFile::remove(path);
        regular("settings", "abc");
        ASSERT_EQ(::link(QFile::encodeName(swapIn).constData(), QFile::encodeName(spare).constData()), 0);
        bool swapped = false;
        SafeFileRead::setBeforeOpenForTests([&] {
            swapped =
                ::rename(QFile::encodeName(spare).constData(), QFile::encodeName(path).constData()) == 0;
        });
        look();
        SafeFileRead::setBeforeOpenForTests({});
        EXPECT_TRUE(swapped);
        QFile::remove(path); // a pipe there would hold the next write to it
    };
    for (const QString& swapIn : {pipe(), deviceLink}) {
        SCOPED_TRACE(swapIn.toStdString());
        ASSERT_EQ(SafeFileRead::read(regular("settings", "abc"), 8).status, Status::Read) << "the control";
        swappedDuring(swapIn, [&] {
            const SafeFileRead::Result r = SafeFileRead::read(path, 8);
            EXPECT_EQ(r.status, Status::NotRegular);
            EXPECT_EQ(r.bytes, "");
        });
        swappedDuring(swapIn, [&] {
            QFile file;
            EXPECT_FALSE(SafeFileRead::openRegular(path, file));
        });
    }
    if (!noDevice.isEmpty())
        GTEST_SKIP() << "the pipe's case passed; the device's was a second pipe: " << noDevice.toStdString();
}
#endif

TEST_F(SafeFileReadTest, CanOpenTellsWithoutWaiting)
{
    EXPECT_TRUE(SafeFileRead::canOpen(regular("small", "abc")));
#ifndef Q_OS_WIN
    EXPECT_TRUE(SafeFileRead::canOpen(pipe())) << "answered at once, although nobody writes";
#endif
    EXPECT_FALSE(SafeFileRead::canOpen(dir.path()));
    EXPECT_FALSE(SafeFileRead::canOpen(dir.filePath("absent")));
}
