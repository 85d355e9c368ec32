// Every file Sonabar reads or writes, with what a hostile surrounding puts at its path: a link to a device
// node, a pipe, a folder, a file of 300 MB, a file this user cannot read, a full file system. Each case
// shows that the reading ends at once without opening anything but a regular file, and that the save
// loses nothing.
//
// POSIX only, left out of the Windows build: Windows has no pipes or device nodes in its file system,
// QFile::link makes a shortcut file there, and switching user and mounting a tmpfs are Linux's.

#include <QtGlobal>

#ifndef Q_OS_WIN

#include "app/AutostartEntry.h"
#include "core/AtomicWrite.h"
#include "core/ConfigFile.h"
#include "core/ConfigLayout.h"
#include "core/ExtraConfigFile.h"
#include "core/ProfileLineNames.h"
#include "core/SafeFileRead.h"
#include "extras/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kProgram[] = "/usr/bin/sonabar";

struct FileKind
{
    const char* name;
    QByteArray stored; // what an earlier save of this program left there
    // Reads the path as the program does; true when it found what stored holds.
    std::function<bool(const QString&)> reads;
    // Saves other settings there, as the program's exit does; empty for a file Sonabar only reads.
    std::function<bool(const QString&)> save;
    bool saveWrites = true;  // the save writes a file (saving no profile record writes none)
    bool readsAHead = false; // a reader that takes the part of a larger file within its bound
    // A file beyond its bound is not one it can understand, and no save replaces it by less; of
    // Sonabar.ini such a file counts as none, and the save writes a real one.
    bool keepsALargerFile = false;
};

Settings autoHidden()
{
    Settings s;
    s.AutoHide = !s.AutoHide;
    return s;
}

ProfileLineRecords recordIn(int slot)
{
    ProfileLineRecords r;
    r[static_cast<std::size_t>(slot)] = ProfileLineNames{QStringLiteral("P"), {QStringLiteral("Master")}};
    return r;
}

std::vector<FileKind> fileKinds()
{
    const WindowTwips twips{10, 20, 6900, 1740};
    return {
        {"Sonabar.ini", FormatConfiguration(autoHidden(), twips),
         [twips](const QString& path) {
             Settings s;
             WindowTwips w = twips;
             return LoadConfiguration(path, s, w).complete() && s.AutoHide == autoHidden().AutoHide;
         },
         [twips](const QString& path) { return SaveConfiguration(path, Settings{}, twips); }},
        {"Sonabar.conf", FormatExtraSettings({}, {false, true, true}),
         [](const QString& path) {
             ExtraSettings e;
             LoadExtraSettings(path, e);
             return !e.MediaKeys;
         },
         [](const QString& path) { return SaveExtraSettings(path, ExtraSettings{}); }, true, false, true},
        {"Profiles.names", FormatProfileLineNames(recordIn(3)),
         [](const QString& path) { return LoadProfileLineNames(path)[3].has_value(); },
         [](const QString& path) { return SaveProfileLineNames(path, recordIn(5)); }, true, false, true},
        {"Profiles.names", FormatProfileLineNames(recordIn(3)),
         [](const QString& path) { return LoadProfileLineNames(path)[3].has_value(); },
         [](const QString& path) { return SaveProfileLineNames(path, {}); }, false, false, true},
        {"sonabar.desktop", AutostartEntry::text(QLatin1String(kProgram)).toUtf8(), nullptr,
         [](const QString& path) { return AutostartEntry(path, QLatin1String(kProgram)).write().isEmpty(); }},
        {"Language.txt", "one\r\ntwo\r\nthree\r\n{A}\r\n{B}\r\n",
         [](const QString& path) { return !LoadLanguageFile(path).captions.empty(); }, nullptr, false, true},
        {"skin.bmp", "BM a picture's head",
         [](const QString& path) {
             QFile file;
             return SafeFileRead::openRegular(path, file) && file.read(19) == "BM a picture's head";
         },
         nullptr, false, true},
    };
}

std::string label(const FileKind& kind)
{
    return std::string(kind.name) + (kind.save && !kind.saveWrites ? " (no record left)" : "");
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<cannot be read>");
}

void store(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

mode_t kindAt(const QString& path, bool followLink = false)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs f on a thread of its own. A reader that blocked in an open of the pipe at unblock is freed by
// opening its other end, so that a broken reader fails the test instead of hanging it.
bool endsAtOnce(const std::function<void()>& f, const QString& unblock = {})
{
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        return true;
    if (!unblock.isEmpty()) {
        const int fd = ::open(QFile::encodeName(unblock).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    done.wait();
    return false;
}

// Seen by inotify: any open of the file, whoever opens it, however briefly.
class OpenWatch
{
public:
    explicit OpenWatch(const QString& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    ~OpenWatch() { ::close(m_fd); }
    bool opened() const
    {
        alignas(inotify_event) char buffer[4096];
        bool seen = false;
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                seen = seen || (event->mask & IN_OPEN) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return seen;
    }

private:
    int m_fd;
};

class FileSurroundings : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString pathOf(const FileKind& kind) const { return dir.filePath(QString::fromLatin1(kind.name)); }
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void clear() const
    {
        for (const QString& name : entriesOf(dir.path())) {
            const QString path = dir.filePath(name);
            if (kindAt(path) == S_IFDIR)
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }
};

} // namespace

// Whether opening it would read an endless device or wait for a writer, the file is looked at first.
TEST_F(FileSurroundings, APipeIsNeverOpenedNorWaitedOnAndTheSaveMakesARealFileInItsPlace)
{
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(label(kind));
        clear();
        const QString path = pathOf(kind);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        OpenWatch watch(path);
        {
            // The control: the watch sees even a non-blocking open.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
            ::close(fd);
            ASSERT_TRUE(watch.opened());
        }
        bool found = true;
        ASSERT_TRUE(endsAtOnce(
            [&] {
                found = kind.reads && kind.reads(path);
                FileExists(path);
                SafeFileRead::isPresent(path);
            },
            path));
        EXPECT_FALSE(found);
        EXPECT_FALSE(watch.opened()) << "the reader opened the pipe";
        if (!kind.save)
            continue;
        ASSERT_TRUE(endsAtOnce([&] { found = kind.save(path); }, path));
        EXPECT_TRUE(found);
        EXPECT_FALSE(watch.opened()) << "the save opened the pipe";
        EXPECT_EQ(kindAt(path), kind.saveWrites ? S_IFREG : S_IFIFO);
    }
}

// The node is made here, as anyone who can write the folder could; a link leads to it.
TEST_F(FileSurroundings, ALinkToADeviceNodeLeavesTheNodeAloneAndTheSaveReplacesTheLink)
{
    const QString node = dir.filePath(QStringLiteral("node"));
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, ::makedev(1, 5)) != 0)
        GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(label(kind));
        const QString path = pathOf(kind);
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(node, path));
        OpenWatch watch(node);
        bool found = true;
        ASSERT_TRUE(endsAtOnce([&] { found = kind.reads && kind.reads(path); }));
        EXPECT_FALSE(found);
        EXPECT_FALSE(watch.opened()) << "the reader opened the device";
        if (kind.save) {
            ASSERT_TRUE(endsAtOnce([&] { found = kind.save(path); }));
            EXPECT_TRUE(found);
            EXPECT_EQ(kindAt(path), kind.saveWrites ? S_IFREG : S_IFLNK);
            EXPECT_FALSE(watch.opened()) << "the save opened the device";
        }
        EXPECT_EQ(kindAt(node), S_IFCHR) << "the node stays a device";
    }
}

TEST_F(FileSurroundings, AFolderAtThePathIsNeitherReadNorReplaced)
{
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(label(kind));
        clear();
        const QString path = pathOf(kind);
        ASSERT_TRUE(QDir().mkpath(path));
        store(path + QStringLiteral("/inside"), "kept");
        EXPECT_FALSE(kind.reads && kind.reads(path));
        if (kind.save) {
            EXPECT_EQ(kind.save(path), !kind.saveWrites) << "a folder cannot take the file";
        }
        EXPECT_EQ(kindAt(path), S_IFDIR);
        EXPECT_EQ(bytesOf(path + QStringLiteral("/inside")), "kept");
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QString::fromLatin1(kind.name)}) << "no temporary left";
    }
}

// Sparse: the file system stores none of the 300 MB, but a reader that took it whole would hold them.
TEST_F(FileSurroundings, AFileOf300MegabytesIsReadOnlyUpToItsBoundAndOnlySonabarIniIsReplaced)
{
    constexpr qint64 kHuge = 300LL * 1024 * 1024;
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(label(kind));
        clear();
        const QString path = pathOf(kind);
        store(path, kind.stored);
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), kHuge), 0);
        struct rusage before, after;
        ::getrusage(RUSAGE_SELF, &before);
        bool found = false;
        ASSERT_TRUE(endsAtOnce([&] { found = kind.reads && kind.reads(path); }));
        ::getrusage(RUSAGE_SELF, &after);
        EXPECT_EQ(found, kind.readsAHead);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
        if (!kind.save)
            continue;
        EXPECT_EQ(kind.save(path), !kind.keepsALargerFile);
        EXPECT_EQ(QFileInfo(path).size() < kHuge, kind.saveWrites && !kind.keepsALargerFile)
            << "a file that is not ours to read whole is replaced only where it counts as none";
    }
}

// The file of settings is this user's own, but mode 000: nothing may replace it or take it away.
TEST_F(FileSurroundings, AFileThisUserCannotReadIsNeitherRemovedNorOverwritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to a plain user needs root";
    constexpr uid_t kPlainUser = 65534; // nobody
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kPlainUser, kPlainUser), 0);
    const std::vector<FileKind> kinds = fileKinds();
    for (const FileKind& kind : kinds) {
        const QByteArray path = QFile::encodeName(folder + u'/' + QString::fromLatin1(kind.name));
        ::unlink(path.constData());
        store(QFile::decodeName(path), kind.stored);
        ASSERT_EQ(::chown(path.constData(), kPlainUser, kPlainUser), 0);
        ASSERT_EQ(::chmod(path.constData(), 0), 0);
    }
    // One bit per kind: it found something to read, or its save claimed to have written.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kPlainUser) != 0 || ::setuid(kPlainUser) != 0)
            ::_exit(255);
        int wrong = 0;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const QString path = folder + u'/' + QString::fromLatin1(kinds[k].name);
            const bool read = kinds[k].reads && kinds[k].reads(path);
            const bool wrote = kinds[k].save && kinds[k].saveWrites && kinds[k].save(path);
            if (read || wrote)
                wrong |= 1 << k;
        }
        ::_exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "could not become the plain user";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(label(kinds[k]));
        EXPECT_EQ(WEXITSTATUS(status) & (1 << k), 0) << "read or overwritten by the plain user";
        const QString path = folder + u'/' + QString::fromLatin1(kinds[k].name);
        EXPECT_EQ(bytesOf(path), kinds[k].stored) << "the file is as it was";
    }
    QStringList expected;
    for (const FileKind& kind : kinds)
        expected << QString::fromLatin1(kind.name);
    expected.removeDuplicates();
    expected.sort();
    QStringList left = entriesOf(folder);
    left.sort();
    EXPECT_EQ(left, expected) << "no temporary left";
}

namespace {

// A small tmpfs of our own, mounted over a folder of the test and detached at the end.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Writes a filler until the file system takes no more.
void fill(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
}

} // namespace

TEST_F(FileSurroundings, AFullFileSystemKeepsTheOldFile)
{
    SmallFileSystem small(dir.filePath(QStringLiteral("small")));
    if (!small.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno)
                     << " (the fault point's test covers a full disk)";
    const QString folder = dir.filePath(QStringLiteral("small"));
    for (const FileKind& kind : fileKinds()) {
        if (!kind.save || !kind.saveWrites)
            continue;
        SCOPED_TRACE(label(kind));
        for (const QString& name : entriesOf(folder))
            QFile::remove(folder + u'/' + name);
        const QString path = folder + u'/' + QString::fromLatin1(kind.name);
        store(path, kind.stored);
        fill(folder + QStringLiteral("/filler"));
        EXPECT_FALSE(kind.save(path));
        EXPECT_EQ(bytesOf(path), kind.stored);
        EXPECT_EQ(entriesOf(folder).size(), 2)
            << "no temporary left: " << entriesOf(folder).join(' ').toStdString();
    }
}

// The fault point stands for a disk that fills in the middle of the write and for a sync that fails.
TEST_F(FileSurroundings, AWriteCutShortOrASyncThatFailsKeepsTheOldFile)
{
    const AtomicWrite::Faults faults[] = {{0, false}, {16, false}, {-1, true}};
    for (const AtomicWrite::Faults& fault : faults) {
        for (const FileKind& kind : fileKinds()) {
            if (!kind.save || !kind.saveWrites)
                continue;
            SCOPED_TRACE(label(kind) + " with room for " + std::to_string(fault.spaceLeft));
            clear();
            const QString path = pathOf(kind);
            store(path, kind.stored);
            AtomicWrite::setFaultsForTests(fault);
            const bool saved = kind.save(path);
            AtomicWrite::setFaultsForTests({});
            EXPECT_FALSE(saved);
            EXPECT_EQ(bytesOf(path), kind.stored);
            EXPECT_EQ(entriesOf(dir.path()), QStringList{QString::fromLatin1(kind.name)})
                << "no temporary left";
            EXPECT_TRUE(kind.save(path)) << "the control: without the fault the save goes through";
        }
    }
}

#endif
