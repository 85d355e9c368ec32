#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

QString safeName(QString text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

void answer(QLocalSocket* socket, const SingleInstance::Answer& a, bool keepOpen)
{
    socket->write(a.ok ? QByteArray("ok\n") : "error " + a.message.toUtf8() + '\n');
    socket->flush();
    if (!keepOpen)
        socket->disconnectFromServer();
}

} // namespace

QString SingleInstance::sessionKey(const QProcessEnvironment& env)
{
    // On a Wayland desktop every program sees WAYLAND_DISPLAY, not always DISPLAY.
    const QString wayland = env.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (!wayland.isEmpty()) {
        QString name = QFileInfo(wayland).fileName();
        if (name.startsWith(QLatin1String("wayland-")))
            name = name.mid(8);
        return QStringLiteral("sonabar-wayland-") + safeName(name);
    }
    QString display = env.value(QStringLiteral("DISPLAY"));
    if (display.isEmpty())
        return QStringLiteral("sonabar-nodisplay");
    // ":0", ":0.0" and "unix:0" are one display; the screen number does not make another.
    if (display.startsWith(QLatin1String("unix:")))
        display = display.mid(4);
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    const QString host = display.left(colon < 0 ? 0 : colon);
    const QString number = display.mid(colon + 1);
    return QStringLiteral("sonabar-x11-") + (host.isEmpty() ? QString() : safeName(host) + QLatin1Char('-')) +
           safeName(number);
}

SingleInstance::SingleInstance()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    const QString key = sessionKey(QProcessEnvironment::systemEnvironment());
    m_socketPath = QDir(folder).filePath(key);
    m_lock = std::make_unique<QLockFile>(m_socketPath + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

std::optional<SingleInstance::Answer> SingleInstance::askRunning(const RemoteCommand& request,
                                                                 bool waitForEnd)
{
    // Without the lock (a start that hangs while holding it) the running instance is still asked.
    const bool locked = m_lock->tryLock(kLockWaitMs);
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kConnectMs)) {
        if (locked)
            return std::nullopt;
        return Answer{false, QStringLiteral("another Sonabar is starting; try again")};
    }
    m_lock->unlock();
    socket.write(request.toRequest() + '\n');
    socket.flush();
    QByteArray line;
    while (!line.contains('\n') && socket.waitForReadyRead(kAnswerMs))
        line += socket.readAll();
    if (!line.contains('\n'))
        return Answer{false, QStringLiteral("the running Sonabar does not answer")};
    line.truncate(line.indexOf('\n'));
    if (line != "ok")
        return Answer{false, QString::fromUtf8(line.startsWith("error ") ? line.mid(6) : line)};
    if (waitForEnd && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(kQuitWaitMs);
    return Answer{true, {}};
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    // Nobody answered on the socket while we held the lock: what is there is a crashed instance's.
    QLocalServer::removeServer(m_socketPath);
    const bool listening = m_server->listen(m_socketPath);
    m_lock->unlock();
    return listening;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A client that never finishes its line is not kept waiting for.
        QTimer::singleShot(kAnswerMs, socket, [socket] {
            if (!socket->property("answered").toBool())
                socket->abort();
        });
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket)
{
    if (socket->property("answered").toBool())
        return;
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestBytes)
            socket->abort();
        return;
    }
    socket->setProperty("answered", true);
    const std::optional<RemoteCommand> request =
        RemoteCommand::fromRequest(socket->readLine(kMaxRequestBytes));
    if (!request) {
        answer(socket, {false, QStringLiteral("not a request Sonabar knows")}, false);
        return;
    }
    if (!onRequest) {
        answer(socket, {false, QStringLiteral("Sonabar is still starting; try again")}, false);
        return;
    }
    const Answer a = onRequest(*request);
    // A quitting instance keeps the line open: it closes as the process ends, after the settings are saved.
    answer(socket, a, request->kind == RemoteCommand::Kind::Quit && a.ok);
}
