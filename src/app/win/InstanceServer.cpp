#include "app/InstanceServer.h"

#include "app/RequestReader.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& path, QString* error)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxConnections);
    QLocalServer::removeServer(path);
    if (m_server->listen(path))
        return true;
    *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_server->errorString());
    return false;
}

void InstanceServer::start()
{
    if (!m_server)
        return;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::onIncoming);
    onIncoming();
}

int InstanceServer::connectionCount() const
{
    return static_cast<int>(m_server ? m_server->findChildren<QLocalSocket*>().size() : 0);
}

void InstanceServer::onIncoming()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto reader = std::make_shared<RequestReader>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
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
        });
        QTimer::singleShot(kAnswerMs, socket, [socket, reader] {
            if (reader->state() == RequestReader::State::Incomplete)
                socket->abort();
        });
    }
}
