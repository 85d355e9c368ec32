#include "app/InstanceClient.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <functional>

namespace {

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
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!runUntil(
            socket, [&] { return socket.state() == QLocalSocket::ConnectedState; }, kConnectMs))
        return result;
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
