#pragma once
// One accepted connection of the instance socket (POSIX): reads its request line without blocking,
// answers it, and closes, or stays open for an answer that promises the end of the process. Its
// deadline is its own: a connection that has not sent its whole answer by then is closed.

#include "app/InstanceServer.h"
#include "app/RequestReader.h"

#include <QObject>
#include <QTimer>

class QSocketNotifier;

class InstanceConnection : public QObject
{
    Q_OBJECT
public:
    // Takes over fd, a connected non-blocking socket; answerMs from now until the answer is sent.
    InstanceConnection(int fd, const std::function<InstanceReply(const QByteArray&)>& answer, int answerMs,
                       QObject* parent);
    ~InstanceConnection() override;

    // Whether the whole request line has come (it is answered, or waits for the end of the process).
    bool hasRequest() const { return m_reader.state() == RequestReader::State::Complete; }
    // Takes in what the client has sent so far; it may answer, or close, at once.
    void readWaiting() { onReadable(); }
    // Once only; the object goes later.
    void close();

signals:
    void closed();

private:
    void onReadable();
    void onWritable();
    void reply(const InstanceReply& reply);

    int m_fd;
    std::function<InstanceReply(const QByteArray&)> m_answer;
    RequestReader m_reader;
    QByteArray m_out;
    bool m_keepOpen = false;
    QSocketNotifier* m_read = nullptr;
    QSocketNotifier* m_write = nullptr;
    QTimer m_deadline;
};
