#pragma once
// One Sonabar per user and display. The first one listens on a local socket in $XDG_RUNTIME_DIR; a
// later start finds it there, hands it its request (show the mixer, or a command-line action) and
// ends. A lock file beside the socket makes "nobody answers, so I listen" one step, so two starts at
// the same moment cannot both become the first. A socket left by a crashed instance answers nobody
// and is taken over.
//
// The request is one line, the answer one line: "ok", or "error " and a message for standard error.

#include "app/RemoteCommand.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLockWaitMs = 10000; // another start may be making its window meanwhile
    static constexpr int kConnectMs = 2000;
    static constexpr int kAnswerMs = 10000;   // the instance may be busy with a message box
    static constexpr int kQuitWaitMs = 10000; // until the quitting instance has saved and gone
    static constexpr int kMaxRequestBytes = 256;

    struct Answer
    {
        bool ok = false;
        QString message; // for standard error when not ok
    };

    // "sonabar-x11-0" for DISPLAY=:0, "sonabar-wayland-0" for WAYLAND_DISPLAY=wayland-0: the socket's
    // and the lock file's name for that session.
    static QString sessionKey(const QProcessEnvironment& env);

    // Paths in the runtime folder ($XDG_RUNTIME_DIR) for this process's session.
    SingleInstance();
    ~SingleInstance() override;
    QString socketPath() const { return m_socketPath; }

    // Before this process becomes the instance: takes the lock, then asks a running instance to carry
    // out `request`. The answer when one did (the lock is let go); nothing when none runs (the lock is
    // kept for listen()). With waitForEnd the call returns once that instance has ended.
    std::optional<Answer> askRunning(const RemoteCommand& request, bool waitForEnd);
    // Becomes the instance: takes over a stale socket, listens, lets go of the lock.
    bool listen();

    // Carries out a request; the answer's message is empty on success. While no handler is set the
    // program is still starting and requests are refused.
    std::function<Answer(const RemoteCommand&)> onRequest;

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
