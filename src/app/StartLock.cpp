#include "app/StartLock.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

StartLock::StartLock(const QString& path) : m_path(path) {}

StartLock::~StartLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool StartLock::open()
{
    const QByteArray p = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read-only is enough for flock, so a file another account left here still serves; a link, a
        // pipe or a folder in its place is taken away (the folder is ours alone).
        m_fd = ::open(p.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st;
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
            return true;
        const int cause = m_fd >= 0 ? 0 : errno;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (::unlink(p.constData()) != 0 && ::rmdir(p.constData()) != 0) {
            m_error = QStringLiteral("cannot use the start lock %1: %2")
                          .arg(m_path, QString::fromLocal8Bit(std::strerror(cause ? cause : errno)));
            return false;
        }
    }
    m_error = QStringLiteral("cannot use the start lock %1").arg(m_path);
    return false;
}

bool StartLock::tryLock(int waitMs)
{
    if (m_fd < 0 && !open())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_error = QStringLiteral("cannot lock %1: %2")
                          .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Before the program has a window: this start has nothing else to do meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

void StartLock::unlock()
{
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_UN);
}

bool StartLock::heldAt(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    const bool held = ours && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
