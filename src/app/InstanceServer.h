#pragma once
// The running instance's end of the instance socket: each connection brings one request line and gets
// one answer line. On POSIX a plain AF_UNIX socket of our own, watched by the event loop, that takes
// only connections of this same user (on Windows a named pipe of this user's alone, PipeListener); a line
// past RequestReader::kMaxBytes, or one that does not come within the answer time, closes its connection.
//
// Nothing a client of the same user does holds the instance up or keeps another client out: at most
// kMaxConnections are open at once, each holding at most a request line and an answer line; when the
// table is full, a new connection takes the place of the oldest one that has not sent its whole line.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class InstanceConnection;
class PipeListener;
class QLocalSocket;
class QSocketNotifier;

struct InstanceReply
{
    QByteArray line;       // without its line end
    bool keepOpen = false; // the connection stays open until the process ends
};

class InstanceServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAnswerMs = 10000;    // a client that never finishes its line is let go
    static constexpr int kMaxConnections = 16; // open at once

    // answerMs: from a connection's start until its whole answer is sent.
    explicit InstanceServer(QObject* parent = nullptr, int answerMs = kAnswerMs);
    ~InstanceServer() override;

    // Listens at path. Whatever else is there is replaced (the caller holds the start lock and nobody
    // answered there); false, with the reason, when it cannot be.
    bool listen(const QString& path, QString* error);
    // Connections are taken from now on; needs the thread's event loop.
    void start();
    int connectionCount() const;

    // The answer to one request line.
    std::function<InstanceReply(const QByteArray& line)> onLine;

private:
    void onIncoming();
    // Whether a new connection fits, once the oldest that has not sent its line has gone for it.
    bool makeRoom();

    int m_answerMs;
#ifdef _WIN32
    struct OpenSocket
    {
        QLocalSocket* socket;
        std::function<bool()> readHasLine; // takes in what has come; whether the whole line is there
    };
    void serve(QLocalSocket* socket);

    PipeListener* m_listener = nullptr;
    std::vector<OpenSocket> m_open; // oldest first
#else
    std::vector<InstanceConnection*> m_open; // oldest first
    int m_fd = -1;
    QString m_path;
    unsigned long long m_inode = 0; // the socket we made, so that only it is removed at the end
    QSocketNotifier* m_notifier = nullptr;
#endif
};
