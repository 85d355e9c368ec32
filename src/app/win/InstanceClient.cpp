#include "app/InstanceClient.h"

#include "app/win/WindowsIdentity.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <functional>

#include <windows.h>

namespace {

enum class Opened
{
    Ours,
    Nobody,
    NotOurs,
};

// Opens the pipe as a client that the server may identify but never act as, and believes it only
// when its server runs as this user: pipe names are machine-wide, anyone may make one first.
Opened openPipe(const QString& name, HANDLE* pipe)
{
    const std::wstring native = name.toStdWString();
    const QDeadlineTimer deadline(InstanceClient::kConnectMs);
    for (;;) {
        *pipe = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (*pipe != INVALID_HANDLE_VALUE)
            break;
        // Every instance busy with another client for a moment: the next one comes soon.
        if (GetLastError() != ERROR_PIPE_BUSY || deadline.hasExpired() ||
            !WaitNamedPipeW(native.c_str(),
                            static_cast<DWORD>(std::max<qint64>(1, deadline.remainingTime()))))
            return Opened::Nobody;
    }
    if (WindowsIdentity::pipeServerRunsAs(*pipe, WindowsIdentity::currentUserSid()))
        return Opened::Ours;
    CloseHandle(*pipe);
    *pipe = INVALID_HANDLE_VALUE;
    return Opened::NotOurs;
}

// Runs the event loop until done() holds or ms have passed; whether it held.
bool runUntil(QLocalSocket& socket, const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, check);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, check);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, check);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&] { loop.quit(); });
    timer.start(ms);
    loop.exec();
    return done();
}

} // namespace

InstanceClient::Result InstanceClient::ask(const QString& path, const QByteArray& request, bool waitForEnd)
{
    Result result;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    switch (openPipe(path, &pipe)) {
    case Opened::Nobody:
        return result;
    case Opened::NotOurs:
        result.outcome = Outcome::NotOurs;
        return result;
    case Opened::Ours:
        break;
    }
    QLocalSocket socket;
    // The socket owns the handle from here on.
    if (!socket.setSocketDescriptor(reinterpret_cast<qintptr>(pipe))) {
        CloseHandle(pipe);
        return result;
    }
    result.outcome = Outcome::NoAnswer;
    socket.write(request + '\n');
    socket.flush();
    QByteArray line;
    const auto lineDone = [&] {
        line += socket.readAll();
        return line.contains('\n') || line.size() > kMaxAnswerBytes;
    };
    if (!runUntil(socket, lineDone, kAnswerMs) || !line.contains('\n'))
        return result;
    line.truncate(line.indexOf('\n'));
    result.outcome = Outcome::Answered;
    result.answer = line;
    if (waitForEnd && line == "ok")
        runUntil(
            socket, [&] { return socket.state() == QLocalSocket::UnconnectedState; }, kQuitWaitMs);
    return result;
}
