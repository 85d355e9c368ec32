#pragma once
// The running instance's end of the instance socket: each connection brings one request line and gets
// one answer line. On POSIX a plain AF_UNIX socket of our own, watched by the event loop, that takes
// only connections of this same user (on Windows a named pipe of this user's alone, PipeListener); a line
// past RequestReader::kMaxBytes, or one that does not come within kAnswerMs, closes its connection.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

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
    static constexpr int kMaxConnections = 16; // more at once are closed unread

    explicit InstanceServer(QObject* parent = nullptr);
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

#ifdef _WIN32
    void serve(QLocalSocket* socket);

    PipeListener* m_listener = nullptr;
#else
    int m_fd = -1;
    QString m_path;
    unsigned long long m_inode = 0; // the socket we made, so that only it is removed at the end
    QSocketNotifier* m_notifier = nullptr;
#endif
};
