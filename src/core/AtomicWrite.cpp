#include "core/AtomicWrite.h"

#include "core/DataFolder.h"
#include "core/LinkTrust.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef _WIN32
#include <algorithm>
#include <optional>
#include <string>
#include <windows.h>
#else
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
// Between the file's name and six random letters or digits: no name a user gives a copy of their own.
constexpr char kTemporaryMarker[] = ".sonabar-tmp-";
constexpr char kTemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

AtomicWrite::Faults g_faults;

// ".<name>.sonabar-tmp-XXXXXX" beside the file: hidden, and marked as ours.
QString temporaryPrefix(const QFileInfo& final)
{
    return final.absolutePath() + QLatin1String("/.") + final.fileName() + QLatin1String(kTemporaryMarker);
}

QString newTemporaryName(const QFileInfo& final)
{
    QString name = temporaryPrefix(final);
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kTemporaryLetters[QRandomGenerator::global()->bounded(
            static_cast<int>(sizeof kTemporaryLetters - 1))]);
    return name;
}

bool isStaleTemporaryOfOurs(const QString& path, const QDateTime& staleBefore)
{
#ifndef _WIN32
    // Made by this user, a regular file with no other name: a leftover of a save of ours.
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid() && st.st_nlink == 1 &&
           QDateTime::fromSecsSinceEpoch(st.st_mtime, Qt::UTC) < staleBefore;
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && info.lastModified() < staleBefore;
#endif
}

// Only names of our temporaries' exact form are looked at; every other file beside it is the user's.
void removeStaleTemporaries(const QString& final)
{
    const QFileInfo info(final);
    const QString prefix = QFileInfo(temporaryPrefix(info)).fileName();
    const QRegularExpression ours(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) +
                                                                      QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
    const QDir folder = info.absoluteDir();
    const auto names = folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (ours.match(name).hasMatch() && isStaleTemporaryOfOurs(path, staleBefore))
            QFile::remove(path);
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
    bool untrustedLink = false; // a link another user may have put there, replaced by the file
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
    if (S_ISLNK(st.st_mode) && !LinkTrust::mayFollow(path)) {
        t.final = path;
        t.usable = true;
        t.untrustedLink = true;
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

// Created new (never an existing file or link), with the user's umask.
int createTemporary(const QByteArray& final, QByteArray& name)
{
    const QFileInfo info(QFile::decodeName(final));
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(newTemporaryName(info));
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
    if (target.untrustedLink)
        DataFolder::reportOnStandardError(
            QStringLiteral("%1 was a link of another user's in a folder others can write; it was not "
                           "followed, and a file of its own took its place")
                .arg(path));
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

#else // Windows: no pipes or devices at a file's path.

namespace {

// Virus scanners, the search indexer and cloud sync open a file for a moment, often without letting
// it be replaced; the replace is tried again for about this long before the old file is kept.
constexpr ULONGLONG kReplaceRetryMs = 1000;
constexpr DWORD kReplaceStepMs = 50;

std::wstring nativeOf(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// A link that leads to a file has that file written; any other link is replaced by a real file.
QString finalOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymbolicLink()) {
        const QFileInfo to(info.symLinkTarget());
        if (to.isFile())
            return to.absoluteFilePath();
    }
    return info.absoluteFilePath();
}

bool writeAll(HANDLE file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 chunk = std::min<qint64>(bytes.size() - done, 1 << 20);
        if (g_faults.spaceLeft >= 0) {
            chunk = std::min(chunk, g_faults.spaceLeft - done);
            if (chunk <= 0)
                return false;
        }
        DWORD written = 0;
        if (!WriteFile(file, bytes.constData() + done, static_cast<DWORD>(chunk), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

// Created new, written, flushed and closed; its name, or nothing.
std::optional<std::wstring> writeTemporary(const QString& final, const QByteArray& bytes)
{
    const QFileInfo info(final);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = newTemporaryName(info);
        const std::wstring temporary = nativeOf(name);
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return std::nullopt;
        }
        bool ok = writeAll(file, bytes) && !g_faults.syncFails && FlushFileBuffers(file);
        ok = CloseHandle(file) && ok;
        if (ok)
            return temporary;
        DeleteFileW(temporary.c_str());
        return std::nullopt;
    }
    return std::nullopt;
}

// What another program's brief hold on the file gives.
bool mayPass(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// A rename over the file, as QSaveFile and rename(2) do; the new file takes the folder's security, as
// the old one had. (ReplaceFileW would keep the old file's own, but under Wine each refused attempt
// leaves a file of its own behind.)
DWORD replaceOnce(const std::wstring& temporary, const std::wstring& final)
{
    return MoveFileExW(temporary.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? ERROR_SUCCESS
               : GetLastError();
}

bool replaceRetrying(const std::wstring& temporary, const std::wstring& final)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const DWORD error = replaceOnce(temporary, final);
        if (error == ERROR_SUCCESS)
            return true;
        if (!mayPass(error) || GetTickCount64() - start >= kReplaceRetryMs)
            return false;
        Sleep(kReplaceStepMs);
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString final = finalOf(path);
    const QFileInfo existing(final);
    if (existing.isDir() || (existing.exists() && !existing.isReadable()))
        return false;
    const std::optional<std::wstring> temporary = writeTemporary(final, bytes);
    if (!temporary)
        return false;
    if (!replaceRetrying(*temporary, nativeOf(final))) {
        DeleteFileW(temporary->c_str());
        return false;
    }
    removeStaleTemporaries(final);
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
