#pragma once
// One Sonabar per user and display. The first one listens on the instance socket in a private folder
// of its own (InstanceFolder); a later start finds it there, hands it its request (show the mixer, or a
// command-line action) and ends. A start lock beside the socket makes "nobody answers, so I listen" one
// step, so two starts at the same moment cannot both become the first, and the instance holds it as
// long as it runs: a start that finds it held but nobody on the socket (gone, or in a folder no longer
// usable) says so and ends, rather than open a second window. Whatever else is found at the socket's
// place (a crashed instance's socket, a file, an empty folder) is replaced.
//
// The request is one line, the answer one line: "ok", or "error " and a message for standard error.

#include "app/InstanceClient.h"
#include "app/RemoteCommand.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class InstanceServer;
class StartLock;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLockWaitMs = 10000; // another start may be becoming the instance meanwhile

    struct Answer
    {
        bool ok = false;
        QString message; // for standard error when not ok
    };

    // "sonabar-x11-0" for DISPLAY=:0, "sonabar-wayland-0" for WAYLAND_DISPLAY=wayland-0: the socket's
    // and the lock file's name for that session.
    static QString sessionKey(const QProcessEnvironment& env);

    // Paths in the instance folder for this process's session (the process's own environment by default).
    explicit SingleInstance(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    ~SingleInstance() override;
    QString socketPath() const { return m_socketPath; }
    // Why there is no folder for the socket; empty when there is one.
    QString error() const { return m_error; }

    // Before this process becomes the instance: asks a running instance to carry out `request`. The
    // answer when one did, or when one holds the lock but cannot be reached; nothing when none runs (the
    // lock is then this process's, kept for listen()). With waitForEnd the call returns once that
    // instance has ended.
    std::optional<Answer> askRunning(const RemoteCommand& request, bool waitForEnd);
    // Becomes the instance: replaces what is at the socket's place and listens, keeping the lock. False,
    // with the reason, when the socket cannot be made: a program nobody could reach must not run.
    bool listen(QString* error);
    // Takes requests from now on (once the application object with its event loop exists).
    void serve();

    // Carries out a request; the answer's message is empty on success. While no handler is set the
    // program is still starting and requests are refused.
    std::function<Answer(const RemoteCommand&)> onRequest;

    // The answer line to one request line.
    QByteArray answerLine(const QByteArray& line, bool* keepOpen);

private:
    // An instance that runs in another of the instance's places; nothing when none does.
    std::optional<Answer> heldElsewhere();
    static Answer answerFrom(const InstanceClient::Result& asked);

    QString m_socketPath;
    QString m_error;
    QStringList m_elsewhere;
    std::unique_ptr<StartLock> m_lock;
    InstanceServer* m_server = nullptr;
};
