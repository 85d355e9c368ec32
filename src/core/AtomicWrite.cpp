#include "core/AtomicWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A write in progress in another process is younger than this; a leftover is older.
constexpr qint64 kStaleAfterSeconds = 60;

AtomicWrite::Faults g_faults;

// Temporaries are named "<name>.XXXXXX" (six letters or digits) beside the file the path leads to.
void removeStaleTemporaries(const QString& final)
{
    const QFileInfo info(final);
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
    const auto entries = info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (ours.match(entry.fileName()).hasMatch() && entry.lastModified() < staleBefore)
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace

void AtomicWrite::setFaultsForTests(const Faults& faults)
{
    g_faults = faults;
}

#ifndef _WIN32

namespace {

struct Target
{
    QByteArray final; // the file that is replaced: the path, or the regular file its link leads to
    mode_t mode = 0;  // the replaced file's permissions, 0 when there is none
    bool usable = false;
};

// Looks at the path without opening anything: a pipe or a device behind a link is never touched.
Target targetOf(const QByteArray& path)
{
    Target t;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        t.final = path;
        t.usable = errno == ENOENT;
        return t;
    }
    if (S_ISLNK(st.st_mode)) {
        struct stat to;
        char resolved[PATH_MAX];
        if (::stat(path.constData(), &to) == 0 && S_ISREG(to.st_mode) &&
            ::realpath(path.constData(), resolved)) {
            t.final = resolved;
            st = to;
        } else {
            // A link to a device, a pipe, a folder or to nothing: a real file takes its place.
            t.final = path;
            t.usable = true;
            return t;
        }
    } else {
        t.final = path;
    }
    if (S_ISDIR(st.st_mode))
        return t;
    if (S_ISREG(st.st_mode)) {
        // A file we cannot read may hold what we do not know; it is not replaced by what we do.
        if (::access(t.final.constData(), R_OK) != 0)
            return t;
        t.mode = st.st_mode & 07777;
    }
    t.usable = true;
    return t;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 chunk = bytes.size() - done;
        if (g_faults.spaceLeft >= 0) {
            const qint64 room = g_faults.spaceLeft - done;
            if (room <= 0) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, room);
        }
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// "<final>.XXXXXX", created new (never an existing file or link), with the user's umask.
int createTemporary(const QByteArray& final, QByteArray& name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = final + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncFolder(const QByteArray& final)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(final)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const Target target = targetOf(QFile::encodeName(path));
    if (!target.usable)
        return false;
    QByteArray temporary;
    const int fd = createTemporary(target.final, temporary);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    ok = ok && (target.mode == 0 || ::fchmod(fd, target.mode) == 0);
    ok = ok && !g_faults.syncFails && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.final.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(target.final);
    removeStaleTemporaries(QFile::decodeName(target.final));
    return true;
}

bool removeFileOrLink(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISDIR(st.st_mode))
        return false;
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

#else // Windows: no pipes or devices at a file's path; the save file writes and renames.

bool writeFileAtomically(const QString& path, const QByteArray& bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QFileInfo existing(path);
    if (existing.isDir() || (existing.exists() && !existing.isReadable()))
        return false;
    if (g_faults.spaceLeft >= 0 && bytes.size() > g_faults.spaceLeft)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() overlooks an error of its own final flush and would rename a cut-short file over the
    // old one, so the flush is done and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush() || g_faults.syncFails) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return false;
    }
    if (!file.commit())
        return false;
    removeStaleTemporaries(QFileInfo(path).absoluteFilePath());
    return true;
}

bool removeFileOrLink(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return !info.isDir() && QFile::remove(path);
}

#endif

bool removeEmptyFolder(const QString& path)
{
    // rmdir(2) removes neither a folder with anything in it nor a link.
    return QDir().rmdir(path);
}
