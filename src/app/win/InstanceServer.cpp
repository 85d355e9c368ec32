#include "app/InstanceServer.h"

#include "app/RequestReader.h"
#include "app/win/PipeListener.h"

#include <QLocalSocket>
#include <QTimer>
#include <memory>

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& path, QString* error)
{
    m_listener = new PipeListener(this);
    return m_listener->listen(path, error);
}

void InstanceServer::start()
{
    if (!m_listener)
        return;
    connect(m_listener, &PipeListener::newConnection, this, &InstanceServer::onIncoming);
    onIncoming();
}

int InstanceServer::connectionCount() const
{
    return static_cast<int>(m_listener ? m_listener->findChildren<QLocalSocket*>().size() : 0);
}

void InstanceServer::onIncoming()
{
    while (QLocalSocket* socket = m_listener->nextPendingConnection())
        serve(socket);
}

void InstanceServer::serve(QLocalSocket* socket)
{
    if (connectionCount() > kMaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto reader = std::make_shared<RequestReader>();
    const auto read = [this, socket, reader] {
        if (reader->state() != RequestReader::State::Incomplete)
            return;
        const QByteArray bytes = socket->readAll();
        switch (reader->add(bytes.constData(), bytes.size())) {
        case RequestReader::State::Incomplete:
            return;
        case RequestReader::State::TooLong:
            socket->abort();
            return;
        case RequestReader::State::Complete:
            break;
        }
        const InstanceReply reply =
            onLine ? onLine(reader->line()) : InstanceReply{"error Sonabar is ending"};
        socket->write(reply.line + '\n');
        socket->flush();
        if (!reply.keepOpen)
            socket->disconnectFromServer();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    // What came while the connection waited to be taken.
    if (socket->bytesAvailable() > 0)
        read();
    QTimer::singleShot(kAnswerMs, socket, [socket, reader] {
        if (reader->state() == RequestReader::State::Incomplete)
            socket->abort();
    });
}
