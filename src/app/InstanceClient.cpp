#include "app/InstanceClient.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on fd until the deadline; false when the time ran out.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, msLeft(deadline));
        if (n > 0)
            return true;
        if (n == 0)
            return false;
        if (errno != EINTR)
            return true; // the read or write that follows reports the error
    }
}

// A blocking connect, bounded: while the instance's queue is full it waits in the kernel's line with
// every other client, rather than lose each free place to one that keeps trying.
bool connectTo(int fd, const QString& path, Clock::time_point deadline)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    for (;;) {
        const int left = std::max(msLeft(deadline), 1);
        const timeval wait{left / 1000, (left % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        if ((errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline)
            return false;
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0)
        return false;
    // The instance is this user's own, not something another account put in its place.
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

bool sendAll(int fd, QByteArray bytes, Clock::time_point deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent =
            ::send(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove(0, sent);
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (!waitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

enum class Received
{
    Done,     // the line, or with toEnd the instance's close
    Closed,   // closed before a line end
    TimedOut, // or more than an answer's bytes
};

// Reads until a line end (or, with toEnd, until the instance closes).
Received receive(int fd, QByteArray& into, bool toEnd, Clock::time_point deadline)
{
    char buffer[512];
    for (;;) {
        if (!toEnd && into.contains('\n'))
            return Received::Done;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got == 0)
            return toEnd ? Received::Done : Received::Closed;
        if (got > 0) {
            if (!toEnd)
                into.append(buffer, got);
            if (into.size() > InstanceClient::kMaxAnswerBytes)
                return Received::TimedOut;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return toEnd ? Received::Done : Received::Closed; // reset by an instance that ended
        if (!waitFor(fd, POLLIN, deadline))
            return Received::TimedOut;
    }
}

} // namespace

InstanceClient::Result InstanceClient::ask(const QString& path, const QByteArray& request, bool waitForEnd)
{
    Result result;
    const auto connectBy = Clock::now() + std::chrono::milliseconds(kConnectMs);
    const auto answerBy = Clock::now() + std::chrono::milliseconds(kAnswerMs);
    QByteArray line;
    for (;;) {
        const Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (fd.get() < 0 ||
            !connectTo(fd.get(), path, result.outcome == Outcome::NoInstance ? connectBy : answerBy))
            return result;
        result.outcome = Outcome::NoAnswer;
        line.clear();
        const bool sent = sendAll(fd.get(), request + '\n', answerBy);
        const Received got = sent ? receive(fd.get(), line, false, answerBy) : Received::Closed;
        if (got == Received::TimedOut)
            return result;
        if (got == Received::Closed) {
            // Closed before any answer: the instance made room for another client and never took this
            // request, so it is sent again on a new connection.
            if (!line.isEmpty() || Clock::now() >= answerBy)
                return result;
            std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
            continue;
        }
        line.truncate(line.indexOf('\n'));
        result.outcome = Outcome::Answered;
        result.answer = line;
        if (waitForEnd && line == "ok") {
            QByteArray rest;
            receive(fd.get(), rest, true, Clock::now() + std::chrono::milliseconds(kQuitWaitMs));
        }
        return result;
    }
}
