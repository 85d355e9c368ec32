#include "app/InstanceServer.h"

#include "app/InstanceClient.h"
#include "app/RequestReader.h"
#include "app/win/PipeListener.h"

#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

InstanceServer::InstanceServer(QObject* parent, int answerMs) : QObject(parent), m_answerMs(answerMs) {}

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
    return static_cast<int>(m_open.size());
}

void InstanceServer::onIncoming()
{
    while (QLocalSocket* socket = m_listener->nextPendingConnection())
        serve(socket);
}

bool InstanceServer::makeRoom()
{
    // As on POSIX: a waiting line is taken in first, which may answer or close its socket.
    std::size_t i = 0;
    while (m_open.size() >= kMaxConnections && i < m_open.size()) {
        const OpenSocket oldest = m_open[i];
        const bool hasLine = oldest.readHasLine();
        if (i < m_open.size() && m_open[i].socket == oldest.socket) {
            if (!hasLine) {
                oldest.socket->abort();
                break;
            }
            ++i;
        }
    }
    return m_open.size() < kMaxConnections;
}

void InstanceServer::serve(QLocalSocket* socket)
{
    if (!makeRoom()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto reader = std::make_shared<RequestReader>();
    const auto readHasLine = [this, socket, reader] {
        if (reader->state() != RequestReader::State::Incomplete)
            return reader->state() == RequestReader::State::Complete;
        const QByteArray bytes = socket->read(RequestReader::kMaxBytes + 1);
        switch (reader->add(bytes.constData(), bytes.size())) {
        case RequestReader::State::Incomplete:
            return false;
        case RequestReader::State::TooLong:
            socket->abort();
            return false;
        case RequestReader::State::Complete:
            break;
        }
        const InstanceReply reply =
            onLine ? onLine(reader->line()) : InstanceReply{"error Sonabar is ending"};
        socket->write(reply.line.left(InstanceClient::kMaxAnswerBytes - 1) + '\n');
        socket->flush();
        if (!reply.keepOpen)
            socket->disconnectFromServer();
        return true;
    };
    m_open.push_back({socket, readHasLine});
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        const auto it = std::find_if(m_open.begin(), m_open.end(),
                                     [socket](const OpenSocket& open) { return open.socket == socket; });
        if (it != m_open.end())
            m_open.erase(it);
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, socket, readHasLine);
    // The deadline is the socket's own and goes with it.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket, reader] {
        if (reader->state() == RequestReader::State::Incomplete)
            socket->abort();
    });
    deadline->start(m_answerMs);
    // What came while the connection waited to be taken.
    if (socket->bytesAvailable() > 0)
        readHasLine();
}
