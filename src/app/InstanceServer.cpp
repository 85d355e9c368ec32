#include "app/InstanceServer.h"

#include "app/InstanceConnection.h"

#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Clears the socket's place. Only a folder that holds something cannot be cleared: what it holds is
// not ours to delete.
bool clearPlace(const QByteArray& path, QString* error)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISDIR(st.st_mode) ? ::rmdir(path.constData()) == 0 : ::unlink(path.constData()) == 0)
        return true;
    *error = QStringLiteral("%1 is in the way of the instance socket and cannot be removed: %2")
                 .arg(QFile::decodeName(path), systemError());
    return false;
}

} // namespace

InstanceServer::InstanceServer(QObject* parent, int answerMs) : QObject(parent), m_answerMs(answerMs) {}

InstanceServer::~InstanceServer()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Unless a later instance has replaced it meanwhile, the socket goes with us.
    struct stat st;
    const QByteArray path = QFile::encodeName(m_path);
    if (::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == m_inode)
        ::unlink(path.constData());
}

bool InstanceServer::listen(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        *error = QStringLiteral("%1 is too long a path for the instance socket").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    if (!clearPlace(native, error))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = QStringLiteral("cannot make the instance socket: %1").arg(systemError());
        return false;
    }
    struct stat st;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(native.constData(), 0600) != 0 || ::listen(fd, kMaxConnections) != 0 ||
        ::lstat(native.constData(), &st) != 0) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(path, systemError());
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_inode = st.st_ino;
    return true;
}

void InstanceServer::start()
{
    if (m_fd < 0 || m_notifier)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceServer::onIncoming);
    // Connections made before the event loop ran wait in the queue.
    onIncoming();
}

int InstanceServer::connectionCount() const
{
    return static_cast<int>(m_open.size());
}

bool InstanceServer::makeRoom()
{
    // Each candidate first takes in what it has sent: a client whose line is waiting keeps its place.
    // Taking it in may answer or close it, and so change the table.
    std::size_t i = 0;
    while (m_open.size() >= kMaxConnections && i < m_open.size()) {
        InstanceConnection* oldest = m_open[i];
        oldest->readWaiting();
        if (i < m_open.size() && m_open[i] == oldest) {
            if (!oldest->hasRequest()) {
                oldest->close();
                break;
            }
            ++i;
        }
    }
    return m_open.size() < kMaxConnections;
}

void InstanceServer::onIncoming()
{
    // A few at a time, so that the connections already open are read between them.
    for (int taken = 0; taken < kMaxConnections; ++taken) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Another user's process is refused whatever the socket's mode lets through.
        ucred peer{};
        socklen_t size = sizeof peer;
        const bool sameUser = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
                              size == sizeof peer && peer.uid == ::geteuid();
        if (!sameUser || !makeRoom()) {
            ::close(fd);
            continue;
        }
        auto* connection = new InstanceConnection(fd, onLine, m_answerMs, this);
        m_open.push_back(connection);
        connect(connection, &InstanceConnection::closed, this,
                [this, connection] { m_open.erase(std::find(m_open.begin(), m_open.end(), connection)); });
    }
}
