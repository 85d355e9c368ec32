#include "ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

ChildProcess::~ChildProcess()
{
    end();
}

bool ChildProcess::start(const QStringList& argv, const QProcessEnvironment& env, const QString& logPath,
                         int passFd)
{
    if (m_pid || argv.isEmpty())
        return false;
    // Looked up in this process's PATH, as a shell started from the test would; the child's own PATH
    // comes from env.
    const QString program = argv.constFirst().contains(QLatin1Char('/'))
                                ? argv.constFirst()
                                : QStandardPaths::findExecutable(argv.constFirst());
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
    const QByteArray log = QFile::encodeName(logPath);
    const pid_t parent = ::getpid();
    // fork rather than posix_spawn: the child asks the kernel to end it when the test ends, also when
    // the test crashes, so that no display, bus or desktop outlives it. Only async-signal-safe calls
    // between fork and exec.
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0)
            ::_exit(127);
        if (passFd >= 0 && (passFd == 3 ? ::fcntl(3, F_SETFD, 0) : ::dup2(passFd, 3)) < 0)
            ::_exit(127);
        // The signal mask and dispositions of the test (Qt's, GoogleTest's) are not the program's.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig = 1; sig < NSIG; ++sig)
            ::signal(sig, SIG_DFL);
        ::execve(path.constData(), argp.data(), envp.data());
        ::_exit(127);
    }
    m_pid = pid;
    return true;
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
    ::kill(m_pid, SIGTERM);
    if (const auto status = waitExit(waitMs))
        return status;
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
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
