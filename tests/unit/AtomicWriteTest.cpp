#include "core/AtomicWrite.h"
#include "core/SafeFileRead.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <unistd.h>
#else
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

void storeAged(const QString& path, qint64 ageSeconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left over");
    f.flush(); // a later flush would make the file young again
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                              QFileDevice::FileModificationTime));
}

// A save killed half-way leaves its temporary beside the file. Only a name of that exact form is ours:
// every other name is one a user may give a copy of their own, whatever it looks like.
TEST(AtomicWrite, OfTheFilesBesideItTenSavesRemoveOnlyAStaleTemporaryOfTheirOwn)
{
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        qint64 age; // seconds
        bool removed;
    } rows[] = {
        {".Sonabar.ini.sonabar-tmp-AbC123", 600, true},
        {".Sonabar.ini.sonabar-tmp-q1w2e3", 0, false}, // young: another save may still be writing it
        {"Sonabar.ini.backup", 600, false},
        {"Sonabar.ini.before", 600, false},
        {"Sonabar.ini.AbC123", 600, false},
        {"Sonabar.ini.bak", 600, false},
        {"Sonabar.ini.sonabar-tmp-AbC123", 600, false},
        {".Sonabar.ini.sonabar-tmp-AbC1234", 600, false},
        {".Sonabar.ini.sonabar-tmp-Ab-123", 600, false},
        {".Other.ini.sonabar-tmp-AbC123", 600, false},
        {"Profiles.names.backup", 600, false},
        {"my.conf.backup", 600, false},
        {"my.conf.orig01", 600, false},
        {".my.conf.sonabar-tmp-Zz9Zz9", 600, true},
    };
    for (const auto& row : rows)
        ASSERT_NO_FATAL_FAILURE(storeAged(dir.filePath(QString::fromLatin1(row.name)), row.age));
    const QString folderLike = dir.filePath(QStringLiteral(".Sonabar.ini.sonabar-tmp-Dir123"));
    ASSERT_TRUE(QDir().mkdir(folderLike));

    // Sonabar.ini is written where it is, my.conf through a link to it.
    const QString link = dir.filePath(QStringLiteral("Sonabar.conf"));
#ifndef Q_OS_WIN
    ASSERT_NO_FATAL_FAILURE(storeAged(dir.filePath(QStringLiteral("my.conf")), 0));
    const bool linked = QFile::link(dir.filePath(QStringLiteral("my.conf")), link);
#else
    const bool linked = false; // QFile::link makes a shortcut file there
#endif
    for (int save = 0; save < 10; ++save) {
        ASSERT_TRUE(writeFileAtomically(dir.filePath(QStringLiteral("Sonabar.ini")), "new", 1024));
        if (linked) {
            ASSERT_TRUE(writeFileAtomically(link, "conf", 1024));
        }
    }
    EXPECT_TRUE(!linked || QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("Sonabar.ini"))), "new");
    for (const auto& row : rows) {
        const bool throughLink = QByteArray(row.name).contains("my.conf");
        if (!throughLink || linked)
            EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(row.name))), !row.removed)
                << row.name;
    }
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

// Of our name's form, but not provably ours: a link, a file with a second name, another user's file.
TEST(AtomicWrite, ATemporaryNameOnALinkASecondNameOrAnotherUsersFileStays)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept"));
    ASSERT_NO_FATAL_FAILURE(storeAged(kept, 600));
    const QString link = dir.filePath(QStringLiteral(".Sonabar.ini.sonabar-tmp-Link01"));
    ASSERT_TRUE(QFile::link(kept, link));
    const QString second = dir.filePath(QStringLiteral(".Sonabar.ini.sonabar-tmp-Hard01"));
    ASSERT_EQ(::link(QFile::encodeName(kept).constData(), QFile::encodeName(second).constData()), 0);
    const QString others = dir.filePath(QStringLiteral(".Sonabar.ini.sonabar-tmp-Nobody"));
    ASSERT_NO_FATAL_FAILURE(storeAged(others, 600));
    const bool chowned =
        ::geteuid() == 0 && ::chown(QFile::encodeName(others).constData(), 65534, 65534) == 0;
    ASSERT_NO_FATAL_FAILURE(storeAged(kept, 600)); // the links' time, which the second file shares

    ASSERT_TRUE(writeFileAtomically(dir.filePath(QStringLiteral("Sonabar.ini")), "new", 1024));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(bytesOf(kept), "left over");
    // Without root no file can be another user's; the file of this user's own is the control then.
    EXPECT_EQ(QFileInfo::exists(others), chowned);
}

// Whoever can write the folder could have made the link and chosen its target, a file of this user's.
TEST(AtomicWrite, ALinkOfAnotherUsersInAFolderOthersCanWriteIsNeitherReadNorWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user's can only be made by root";
    constexpr uid_t kMe = 0, kOther = 65534; // nobody
    const struct
    {
        const char* folder;
        mode_t mode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } rows[] = {
        {"only mine", 0755, kMe, kOther, true},   {"mine, the link mine", 0777, kMe, kMe, true},
        {"everyone's", 0777, kMe, kOther, false}, {"sticky, as /tmp", 01777, kMe, kOther, false},
        {"my group's", 0775, kMe, kOther, false}, {"the other user's", 0755, kOther, kOther, false},
    };
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("mine.conf"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("mine");
        file.close();
        const QString folder = dir.filePath(QString::fromLatin1(row.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray folderName = QFile::encodeName(folder);
        ASSERT_EQ(::chown(folderName.constData(), row.folderOwner, row.folderOwner), 0);
        ASSERT_EQ(::chmod(folderName.constData(), row.mode), 0);
        const QString link = folder + QStringLiteral("/Sonabar.conf");
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), row.linkOwner, row.linkOwner), 0);

        EXPECT_EQ(SafeFileRead::read(link, 1024).status,
                  row.followed ? SafeFileRead::Status::Read : SafeFileRead::Status::NotRegular);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(writeFileAtomically(link, "new", 1024));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(QFileInfo(link).isSymLink(), row.followed);
        EXPECT_EQ(bytesOf(target), row.followed ? "new" : "mine");
        EXPECT_EQ(bytesOf(link), "new");
        EXPECT_EQ(told.find("not followed") != std::string::npos, !row.followed) << told;
    }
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
