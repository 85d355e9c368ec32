#include "app/InstanceConnection.h"

#include "app/InstanceClient.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

InstanceConnection::InstanceConnection(int fd, const std::function<InstanceReply(const QByteArray&)>& answer,
                                       int answerMs, QObject* parent)
    : QObject(parent), m_fd(fd), m_answer(answer)
{
    m_read = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_read, &QSocketNotifier::activated, this, &InstanceConnection::onReadable);
    m_write = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    m_write->setEnabled(false);
    connect(m_write, &QSocketNotifier::activated, this, &InstanceConnection::onWritable);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &InstanceConnection::close);
    m_deadline.start(answerMs);
}

InstanceConnection::~InstanceConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void InstanceConnection::onReadable()
{
    if (m_fd < 0 || m_reader.state() != RequestReader::State::Incomplete)
        return;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0) {
            // The client went away, or broke off before its line ended.
            close();
            return;
        }
        switch (m_reader.add(buffer, got)) {
        case RequestReader::State::Incomplete:
            continue;
        case RequestReader::State::TooLong:
            close();
            return;
        case RequestReader::State::Complete:
            m_read->setEnabled(false);
            reply(m_answer ? m_answer(m_reader.line()) : InstanceReply{"error Sonabar is ending", false});
            return;
        }
    }
}

void InstanceConnection::reply(const InstanceReply& reply)
{
    // The client takes no more than this; an answer is never held for it beyond that.
    m_out = reply.line.left(InstanceClient::kMaxAnswerBytes - 1) + '\n';
    m_keepOpen = reply.keepOpen;
    onWritable();
}

void InstanceConnection::onWritable()
{
    while (!m_out.isEmpty()) {
        const ssize_t sent =
            ::send(m_fd, m_out.constData(), static_cast<std::size_t>(m_out.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_write->setEnabled(true);
            return;
        }
        if (sent < 0) {
            close();
            return;
        }
        m_out.remove(0, sent);
    }
    m_write->setEnabled(false);
    if (!m_keepOpen)
        close();
    else
        m_deadline.stop(); // until the process ends
}

void InstanceConnection::close()
{
    if (m_fd < 0)
        return;
    m_read->setEnabled(false);
    m_write->setEnabled(false);
    m_deadline.stop();
    ::close(m_fd);
    m_fd = -1;
    deleteLater();
    emit closed();
}
