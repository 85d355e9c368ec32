#include "core/AtomicWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <QElapsedTimer>
#include <chrono>
#include <future>
#include <thread>
#include <windows.h>
#endif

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

#ifdef Q_OS_WIN
namespace {

// Another program's handle on the file, as a virus scanner or an indexer opens it: reading, and
// sharing reading and writing but not deletion, so that nothing can be renamed over it meanwhile.
class Holder
{
public:
    Holder(const QString& path, std::chrono::milliseconds hold)
    {
        std::promise<bool> opened;
        std::future<bool> isOpen = opened.get_future();
        m_thread = std::thread([&opened, native = QDir::toNativeSeparators(path).toStdWString(), hold] {
            const HANDLE file = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            opened.set_value(file != INVALID_HANDLE_VALUE);
            if (file == INVALID_HANDLE_VALUE)
                return;
            std::this_thread::sleep_for(hold);
            CloseHandle(file);
        });
        m_opened = isOpen.get();
    }
    ~Holder() { m_thread.join(); }
    bool opened() const { return m_opened; }

private:
    std::thread m_thread;
    bool m_opened = false;
};

QStringList leftBeside(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// The replace waits out a short hold; a hold longer than about a second keeps the old file whole and
// the save reports that it failed.
TEST(AtomicWrite, AFileHeldWithoutLettingItBeReplacedIsWaitedForAWhileThenKeptAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sonabar.conf"));
    const struct
    {
        int holdMs;
        bool saved;
    } rows[] = {{300, true}, {2500, false}};
    for (const auto& row : rows) {
        ASSERT_TRUE(writeFileAtomically(path, "old", 1024));
        QElapsedTimer took;
        took.start();
        bool saved = false;
        {
            Holder holder(path, std::chrono::milliseconds(row.holdMs));
            ASSERT_TRUE(holder.opened());
            saved = writeFileAtomically(path, "new", 1024);
        }
        EXPECT_EQ(saved, row.saved) << row.holdMs;
        EXPECT_EQ(bytesOf(path), row.saved ? "new" : "old") << row.holdMs;
        EXPECT_EQ(leftBeside(dir.path()), QStringList{QStringLiteral("Sonabar.conf")}) << row.holdMs;
        if (!row.saved)
            EXPECT_GE(took.elapsed(), 900) << "the replace was tried again for about a second";
    }
}
#endif
