#include "app/win/PipeListener.h"

#include "app/win/WindowsIdentity.h"

#include <QLocalSocket>
#include <QTimer>
#include <QWinEventNotifier>

#include <sddl.h>

namespace {

constexpr DWORD kBufferBytes = 4096;

QString systemError(DWORD error)
{
    return QStringLiteral("error %1").arg(error);
}

} // namespace

PipeListener::PipeListener(QObject* parent) : QObject(parent) {}

PipeListener::~PipeListener()
{
    if (m_pipe != INVALID_HANDLE_VALUE) {
        CancelIo(m_pipe);
        CloseHandle(m_pipe);
    }
    if (m_event)
        CloseHandle(m_event);
    if (m_security)
        LocalFree(m_security);
}

bool PipeListener::listen(const QString& name, QString* error)
{
    const QString user = WindowsIdentity::currentUserSid();
    // This user alone, with no inherited entries: nobody else may connect or make an instance.
    const std::wstring rules = QStringLiteral("O:%1D:P(A;;GA;;;%1)").arg(user).toStdWString();
    if (user.isEmpty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                              rules.c_str(), SDDL_REVISION_1, &m_security, nullptr)) {
        *error = QStringLiteral("cannot name this user for the instance pipe");
        return false;
    }
    m_name = name.toStdWString();
    m_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!m_event || !createInstance(true)) {
        const DWORD code = GetLastError();
        *error = code == ERROR_ACCESS_DENIED || code == ERROR_PIPE_BUSY
                     ? QStringLiteral("another program holds the instance pipe %1").arg(name)
                     : QStringLiteral("cannot listen on %1: %2").arg(name, systemError(code));
        return false;
    }
    m_notifier = new QWinEventNotifier(m_event, this);
    connect(m_notifier, &QWinEventNotifier::activated, this, &PipeListener::onSignalled);
    return true;
}

bool PipeListener::createInstance(bool first)
{
    SECURITY_ATTRIBUTES attributes{sizeof attributes, m_security, FALSE};
    m_pipe = CreateNamedPipeW(m_name.c_str(),
                              PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED |
                                  (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
                              PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                              PIPE_UNLIMITED_INSTANCES, kBufferBytes, kBufferBytes, 0, &attributes);
    if (m_pipe == INVALID_HANDLE_VALUE)
        return false;
    ResetEvent(m_event);
    m_overlapped = OVERLAPPED{};
    m_overlapped.hEvent = m_event;
    if (ConnectNamedPipe(m_pipe, &m_overlapped))
        return true; // signalled
    const DWORD code = GetLastError();
    if (code == ERROR_PIPE_CONNECTED) {
        // A client came between the making and the waiting: it is handed over from the event loop.
        SetEvent(m_event);
        return true;
    }
    if (code == ERROR_IO_PENDING)
        return true;
    CloseHandle(m_pipe);
    m_pipe = INVALID_HANDLE_VALUE;
    SetLastError(code);
    return false;
}

void PipeListener::onSignalled()
{
    DWORD unused = 0;
    if (m_pipe == INVALID_HANDLE_VALUE)
        return;
    if (!GetOverlappedResult(m_pipe, &m_overlapped, &unused, FALSE) &&
        GetLastError() != ERROR_PIPE_CONNECTED) {
        // A client that left before it was taken: this instance waits again.
        DisconnectNamedPipe(m_pipe);
        CloseHandle(m_pipe);
        m_pipe = INVALID_HANDLE_VALUE;
    } else {
        handOver();
    }
    if (!createInstance(false))
        retryLater();
}

// Out of handles, say: the next instance is made a little later rather than never.
void PipeListener::retryLater()
{
    ResetEvent(m_event);
    QTimer::singleShot(1000, this, [this] {
        if (m_pipe == INVALID_HANDLE_VALUE && !createInstance(false))
            retryLater();
    });
}

void PipeListener::handOver()
{
    auto* socket = new QLocalSocket(this);
    // The socket owns the handle from here on.
    if (!socket->setSocketDescriptor(reinterpret_cast<qintptr>(m_pipe))) {
        CloseHandle(m_pipe);
        delete socket;
    } else {
        m_pending.append(socket);
        emit newConnection();
    }
    m_pipe = INVALID_HANDLE_VALUE;
}

QLocalSocket* PipeListener::nextPendingConnection()
{
    return m_pending.isEmpty() ? nullptr : m_pending.takeFirst();
}
