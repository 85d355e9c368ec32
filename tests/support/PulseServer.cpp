#include "PulseServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

constexpr int kStartWaitMs = 10000;
constexpr int kStreamWaitMs = 5000;
constexpr int kPollMs = 50;
constexpr int kEndWaitMs = 2000;

} // namespace

PulseServer::PulseServer() : m_dir(QDir::tempPath() + QStringLiteral("/sonabar-pulse-XXXXXX"))
{
    m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_savedServer = qgetenv("PULSE_SERVER");
    m_hadCookie = qEnvironmentVariableIsSet("PULSE_COOKIE");
    m_savedCookie = qgetenv("PULSE_COOKIE");
}

PulseServer::~PulseServer()
{
    stop();
    if (m_hadServer)
        qputenv("PULSE_SERVER", m_savedServer);
    else
        qunsetenv("PULSE_SERVER");
    if (m_hadCookie)
        qputenv("PULSE_COOKIE", m_savedCookie);
    else
        qunsetenv("PULSE_COOKIE");
}

bool PulseServer::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty();
}

QString PulseServer::socketPath() const
{
    return m_dir.filePath(QStringLiteral("runtime/pulse/native"));
}

QProcessEnvironment PulseServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No session bus, display or outside pulse paths: parallel servers must not meet anywhere.
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "PULSE_SINK", "PULSE_SOURCE",
          "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "PULSE_CONFIG_PATH", "PULSE_CLIENTCONFIG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
    env.insert(QStringLiteral("PULSE_COOKIE"), m_dir.filePath(QStringLiteral("cookie")));
    return env;
}

pid_t PulseServer::spawn(const QStringList& argv, const QString& logName) const
{
    std::vector<QByteArray> args, envs;
    for (const QString& a : argv)
        args.push_back(a.toLocal8Bit());
    for (const QString& e : environment().toStringList())
        envs.push_back(e.toLocal8Bit());
    std::vector<char*> argp, envp;
    for (QByteArray& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (QByteArray& e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const QByteArray logPath = m_dir.filePath(logName).toLocal8Bit();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argp[0], &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : 0;
}

bool PulseServer::running(pid_t pid)
{
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

void PulseServer::end(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kEndWaitMs) {
        if (waitpid(pid, nullptr, WNOHANG) != 0)
            return;
        QThread::msleep(10);
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool PulseServer::start()
{
    if (!m_dir.isValid())
        return false;
    if (m_server)
        return true;
    QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("home/.config")));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_server =
        spawn({QStringLiteral("pulseaudio"), QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
               QStringLiteral("--system=no"), QStringLiteral("--exit-idle-time=-1"),
               QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
               QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
               QStringLiteral("--log-target=stderr"), QStringLiteral("-F"), QStringLiteral("/dev/null"),
               QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"), QStringLiteral("-L"),
               QStringLiteral("module-null-sink sink_name=demo "
                              "sink_properties='device.description=\"Demo Speakers\"'")},
              QStringLiteral("server.log"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartWaitMs) {
        if (!running(m_server)) {
            m_server = 0; // already reaped
            return false;
        }
        const auto info =
            QJsonDocument::fromJson(
                pactl({QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("info")}).toUtf8())
                .object();
        if (info.value(QStringLiteral("default_sink_name")).toString() == QStringLiteral("demo")) {
            qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
            qputenv("PULSE_COOKIE", m_dir.filePath(QStringLiteral("cookie")).toLocal8Bit());
            return true;
        }
        QThread::msleep(kPollMs);
    }
    return false;
}

void PulseServer::stop()
{
    end(m_server);
    m_server = 0;
    for (const Stream& s : m_streams)
        end(s.pid);
    m_streams.clear();
}

bool PulseServer::restart()
{
    stop();
    return start();
}

bool PulseServer::addStream(const QString& name)
{
    const pid_t pid =
        spawn({QStringLiteral("pacat"), QStringLiteral("--playback"), QStringLiteral("--client-name=") + name,
               QStringLiteral("--stream-name=") + name, QStringLiteral("/dev/zero")},
              QStringLiteral("streams.log"));
    if (!pid)
        return false;
    m_streams.push_back({name, pid});
    const QString id = QString::number(pid);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStreamWaitMs) {
        for (const auto& input : list(QStringLiteral("sink-inputs")))
            if (input[QStringLiteral("properties")][QStringLiteral("application.process.id")].toString() ==
                id)
                return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

void PulseServer::endStream(const QString& name)
{
    std::erase_if(m_streams, [&](const Stream& s) {
        if (s.name != name)
            return false;
        end(s.pid);
        return true;
    });
}

QString PulseServer::pactl(const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

QJsonArray PulseServer::list(const QString& what) const
{
    return QJsonDocument::fromJson(
               pactl({QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("list"), what}).toUtf8())
        .array();
}

QString PulseServer::log() const
{
    QFile f(m_dir.filePath(QStringLiteral("server.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
