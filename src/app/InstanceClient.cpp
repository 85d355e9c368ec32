#include "app/InstanceClient.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstring>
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

bool connectTo(int fd, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const auto deadline = Clock::now() + std::chrono::milliseconds(InstanceClient::kConnectMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        // A full queue: the instance is busy for a moment.
        if ((errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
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

// Reads until a line end (or, with toEnd, until the instance closes); false when the time ran out.
bool receive(int fd, QByteArray& into, bool toEnd, Clock::time_point deadline)
{
    char buffer[512];
    for (;;) {
        if (!toEnd && into.contains('\n'))
            return true;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got == 0)
            return toEnd;
        if (got > 0) {
            if (!toEnd)
                into.append(buffer, got);
            if (into.size() > InstanceClient::kMaxAnswerBytes)
                return false;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return toEnd; // reset by an instance that ended
        if (!waitFor(fd, POLLIN, deadline))
            return false;
    }
}

} // namespace

InstanceClient::Result InstanceClient::ask(const QString& path, const QByteArray& request, bool waitForEnd)
{
    Result result;
    const Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0 || !connectTo(fd.get(), path))
        return result;
    result.outcome = Outcome::NoAnswer;
    const auto answerBy = Clock::now() + std::chrono::milliseconds(kAnswerMs);
    QByteArray line;
    if (!sendAll(fd.get(), request + '\n', answerBy) || !receive(fd.get(), line, false, answerBy))
        return result;
    line.truncate(line.indexOf('\n'));
    result.outcome = Outcome::Answered;
    result.answer = line;
    if (waitForEnd && line == "ok") {
        QByteArray rest;
        receive(fd.get(), rest, true, Clock::now() + std::chrono::milliseconds(kQuitWaitMs));
    }
    return result;
}
