#pragma once
// The running instance's named pipe: the first instance of its name (a name another program made
// first is refused, not joined), open to this user alone and to no other machine. Each client that
// connects waits as a QLocalSocket until it is taken, and the next instance waits for the next.

#include <QList>
#include <QObject>
#include <QString>

#include <windows.h>

#include <string>

class QLocalSocket;
class QWinEventNotifier;

class PipeListener : public QObject
{
    Q_OBJECT
public:
    explicit PipeListener(QObject* parent = nullptr);
    ~PipeListener() override;

    // false, with the reason, when the pipe cannot be made (its name is taken, say).
    bool listen(const QString& name, QString* error);

    // The next client that connected, a child of this listener; nullptr when none waits.
    QLocalSocket* nextPendingConnection();

signals:
    void newConnection();

private:
    bool createInstance(bool first);
    void onSignalled();
    void handOver();
    void retryLater();

    std::wstring m_name;
    PSECURITY_DESCRIPTOR m_security = nullptr;
    HANDLE m_pipe = INVALID_HANDLE_VALUE; // the instance waiting for a client
    HANDLE m_event = nullptr;
    OVERLAPPED m_overlapped{};
    QWinEventNotifier* m_notifier = nullptr;
    QList<QLocalSocket*> m_pending;
};
