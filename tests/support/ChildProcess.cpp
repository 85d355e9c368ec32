#include "ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

    m_log = logPath;
    const QByteArray log = logPath.toLocal8Bit();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (passFd >= 0)
        posix_spawn_file_actions_adddup2(&files, passFd, 3);
    // The PATH lookup of posix_spawnp uses this process's PATH; the child's own comes from env.
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argp[0], &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0)
        return false;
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
