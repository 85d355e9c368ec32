#include "core/SafeFileRead.h"

#include "core/LinkTrust.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SafeFileRead {

namespace {
std::function<void()> g_beforeOpen;
} // namespace

void setBeforeOpenForTests(std::function<void()> hook)
{
    g_beforeOpen = std::move(hook);
}

#ifndef _WIN32

namespace {

// O_NONBLOCK: opening a pipe returns at once instead of waiting for its writer; O_NOCTTY: a terminal
// never becomes ours. Only a regular file stays open.
int openNonBlocking(const QString& path, Status& status)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        status = Status::Missing;
        return -1;
    }
    // Checked before the open too, so that no device or pipe is opened at all.
    if (!S_ISREG(st.st_mode) || !LinkTrust::mayFollow(name)) {
        status = Status::NotRegular;
        return -1;
    }
    if (g_beforeOpen)
        g_beforeOpen();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status = Status::Missing;
        return -1;
    }
    // The path may have been replaced between the two looks.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        status = Status::NotRegular;
        return -1;
    }
    status = Status::Read;
    return fd;
}

} // namespace

Result read(const QString& path, qint64 maxBytes)
{
    Result result;
    const int fd = openNonBlocking(path, result.status);
    if (fd < 0)
        return result;
    // One byte beyond the bound tells a file of exactly maxBytes from a larger one.
    const qint64 want = maxBytes + 1;
    result.bytes.resize(static_cast<qsizetype>(std::min<qint64>(want, 64 * 1024)));
    qint64 got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= want)
                break;
            result.bytes.resize(static_cast<qsizetype>(std::min<qint64>(want, got * 2)));
        }
        const ssize_t n =
            ::read(fd, result.bytes.data() + got, static_cast<size_t>(result.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return {Status::Missing, {}};
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    result.bytes.truncate(static_cast<qsizetype>(std::min(got, maxBytes)));
    if (got > maxBytes)
        result.status = Status::TooLarge;
    return result;
}

bool openRegular(const QString& path, QFile& file)
{
    Status status;
    const int fd = openNonBlocking(path, status);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool canOpen(const QString& path)
{
    // Looked at, never opened: even a non-blocking open of a pipe is seen by its writer.
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    return ::stat(name.constData(), &st) == 0 && !S_ISDIR(st.st_mode) &&
           ::access(name.constData(), R_OK) == 0;
}

bool isPresent(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

#else // Windows has no pipes or devices at a file's path that an open would wait on.

Result read(const QString& path, qint64 maxBytes)
{
    Result result;
    QFile file;
    if (!openRegular(path, file)) {
        result.status = QFileInfo::exists(path) ? Status::NotRegular : Status::Missing;
        return result;
    }
    result.bytes = file.read(maxBytes + 1);
    result.status = Status::Read;
    if (result.bytes.size() > maxBytes) {
        result.bytes.truncate(static_cast<qsizetype>(maxBytes));
        result.status = Status::TooLarge;
    }
    return result;
}

bool openRegular(const QString& path, QFile& file)
{
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

bool canOpen(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool isPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

#endif

} // namespace SafeFileRead
