#pragma once
// One outside program started by a test (a display server, a tray, the program under test): started
// without a shell from an argument list and an environment, and ended by its pid, also when the test
// fails (destructor): SIGTERM, a wait, then SIGKILL, to it and to the process group it leads (what it
// started in turn) while it runs. When the test process dies however it dies, the kernel kills the program
// (PR_SET_PDEATHSIG): start it from the thread that runs the test, whose end counts as the parent's.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

class QProcess;

class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (looked up in PATH) with standard input from /dev/null and both outputs appended
    // to logPath. When passFd is 0 or more, that descriptor of this process becomes descriptor 3 of the
    // child (for -displayfd). False when it could not be started.
    bool start(const QStringList& argv, const QProcessEnvironment& env, const QString& logPath,
               int passFd = -1);
    // SIGTERM, up to waitMs for the exit, then SIGKILL. The exit status when it ended by itself.
    std::optional<int> end(int waitMs = 2000);
    // Waits up to ms for the child to end by itself; its wait status (see waitpid) when it did.
    std::optional<int> waitExit(int ms);

    bool running();
    // A QProcess of the test's, for a short-lived tool: killed too when the test process dies.
    static void dieWithTest(QProcess& process);
    pid_t pid() const { return m_pid; }
    const QString& logPath() const { return m_log; }
    QString log() const;

private:
    void sendToAll(int number) const;

    pid_t m_pid = 0;
    QString m_log;
};
