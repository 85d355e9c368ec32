#pragma once
// One accepted connection of the instance socket (POSIX): reads its request line without blocking,
// answers it, and closes, or stays open for an answer that promises the end of the process.

#include "app/InstanceServer.h"
#include "app/RequestReader.h"

#include <QObject>

class QSocketNotifier;

class InstanceConnection : public QObject
{
    Q_OBJECT
public:
    // Takes over fd, a connected non-blocking socket.
    InstanceConnection(int fd, const std::function<InstanceReply(const QByteArray&)>& answer,
                       QObject* parent);
    ~InstanceConnection() override;

private:
    void onReadable();
    void onWritable();
    void reply(const InstanceReply& reply);
    void close();

    int m_fd;
    std::function<InstanceReply(const QByteArray&)> m_answer;
    RequestReader m_reader;
    QByteArray m_out;
    bool m_keepOpen = false;
    QSocketNotifier* m_read = nullptr;
    QSocketNotifier* m_write = nullptr;
};
