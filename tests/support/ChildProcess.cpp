#include "ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// In the forked child, before exec: only async-signal-safe calls (the test process has threads).
// Dies with the process that forked it, in a process group of its own, and takes no signal mask from
// the test's thread. False when the parent has already gone.
bool tieToParent(pid_t parent)
{
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The parent may have died before the tie was made.
    return ::getppid() == parent;
}

} // namespace

ChildProcess::~ChildProcess()
{
    end();
}

bool ChildProcess::start(const QStringList& argv, const QProcessEnvironment& env, const QString& logPath,
                         int passFd)
{
    if (m_pid || argv.isEmpty())
        return false;
    // Looked up in this process's PATH; the child's own comes from env.
    const QString program =
        argv.front().contains(QLatin1Char('/')) ? argv.front() : QStandardPaths::findExecutable(argv.front());
    if (program.isEmpty())
        return false;
    std::vector<QByteArray> args, envs;
    for (const QString& a : argv)
        args.push_back(a.toLocal8Bit());
    for (const QString& e : env.toStringList())
        envs.push_back(e.toLocal8Bit());
    std::vector<char*> argp, envp;
    for (QByteArray& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (QByteArray& e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const QByteArray path = QFile::encodeName(program);

    m_log = logPath;
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int log =
        ::open(QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The exec's failure comes back on this pipe; its success closes it.
    int failed[2] = {-1, -1};
    if (input < 0 || log < 0 || ::pipe2(failed, O_CLOEXEC) != 0) {
        for (int fd : {input, log, failed[0], failed[1]})
            if (fd >= 0)
                ::close(fd);
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        int error = 0;
        if (!tieToParent(parent))
            ::_exit(127);
        if (::dup2(input, 0) < 0 || ::dup2(log, 1) < 0 || ::dup2(log, 2) < 0 ||
            (passFd >= 0 && (passFd == 3 ? ::fcntl(3, F_SETFD, 0) : ::dup2(passFd, 3)) < 0))
            error = errno;
        else
            ::execve(path.constData(), argp.data(), envp.data());
        if (!error)
            error = errno;
        (void)!::write(failed[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(input);
    ::close(log);
    ::close(failed[1]);
    int error = 0;
    ssize_t got = -1;
    do
        got = pid > 0 ? ::read(failed[0], &error, sizeof error) : 0;
    while (got < 0 && errno == EINTR);
    ::close(failed[0]);
    if (pid <= 0)
        return false;
    if (got > 0) {
        waitpid(pid, nullptr, 0);
        return false;
    }
    m_pid = pid;
    return true;
}

void ChildProcess::dieWithTest(QProcess& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        if (!tieToParent(parent))
            ::_exit(127);
    });
}

void ChildProcess::sendToAll(int number) const
{
    // The group first: the program may be past caring, what it started is not. A program that ended
    // by itself leaves its group alone: what it started may be meant to serve on (a wine server).
    ::kill(-m_pid, number);
    ::kill(m_pid, number);
}

std::optional<int> ChildProcess::waitExit(int ms)
{
    if (m_pid <= 0)
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid || r < 0) {
            m_pid = 0;
            return r < 0 ? std::nullopt : std::optional<int>(status);
        }
        if (clock.elapsed() >= ms)
            return std::nullopt;
        QThread::msleep(5);
    }
}

std::optional<int> ChildProcess::end(int waitMs)
{
    if (m_pid <= 0)
        return std::nullopt;
    sendToAll(SIGTERM);
    if (const auto status = waitExit(waitMs))
        return status;
    if (m_pid > 0) {
        sendToAll(SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }
    return std::nullopt;
}

bool ChildProcess::running()
{
    if (m_pid <= 0)
        return false;
    if (waitpid(m_pid, nullptr, WNOHANG) == 0)
        return true;
    m_pid = 0;
    return false;
}

QString ChildProcess::log() const
{
    QFile f(m_log);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
