#pragma once
// A later start's end of the instance socket: hands the running instance one request line and reads
// its answer line. Runs before the program has a window, so it may wait, each step bounded.

#include <QByteArray>
#include <QString>

struct InstanceClient
{
    static constexpr int kConnectMs = 2000;
    static constexpr int kAnswerMs = 10000;   // the instance may be busy with a message box
    static constexpr int kQuitWaitMs = 10000; // until the quitting instance has saved and gone
    static constexpr int kRetryMs = 10;       // after the instance closed before it answered
    static constexpr qsizetype kMaxAnswerBytes = 4096;

    enum class Outcome
    {
        NoInstance, // nobody listens at the path (nothing there, a stale socket, something else)
        NoAnswer,   // connected, but no whole answer line in time
        NotOurs,    // another user's program listens there (Windows, where pipe names are machine-wide)
        Answered,
    };
    struct Result
    {
        Outcome outcome = Outcome::NoInstance;
        QByteArray answer; // the answer line without its end
    };

    // With waitForEnd, returns once the instance has closed the connection (it does so as it ends).
    static Result ask(const QString& path, const QByteArray& request, bool waitForEnd);
};
