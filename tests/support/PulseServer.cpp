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
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

bool PulseServer::makeFolders()
{
    if (!m_dir.isValid())
        return false;
    QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("home/.config")));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool PulseServer::start()
{
    if (m_server.pid())
        return true;
    if (!makeFolders())
        return false;
    const bool started = m_server.start(
        {QStringLiteral("pulseaudio"), QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--system=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("-F"), QStringLiteral("/dev/null"),
         QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=demo "
                        "sink_properties='device.description=\"Demo Speakers\"'")},
        environment(), m_dir.filePath(QStringLiteral("server.log")));
    return started && awaitDemo(m_server);
}

bool PulseServer::awaitDemo(ChildProcess& server)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartWaitMs) {
        if (!server.running())
            return false;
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
    resume(); // a paused server would take the end signal only once continued
    m_server.end(kEndWaitMs);
    m_streams.clear(); // each ends its pacat as it goes
}

bool PulseServer::restart()
{
    stop();
    return start();
}

bool PulseServer::pause()
{
    return m_server.pid() > 0 && ::kill(m_server.pid(), SIGSTOP) == 0;
}

bool PulseServer::resume()
{
    return m_server.pid() > 0 && ::kill(m_server.pid(), SIGCONT) == 0;
}

bool PulseServer::addStream(const QString& name)
{
    return addStream(name, {});
}

bool PulseServer::addStream(const QString& name, const QStringList& options)
{
    auto stream = std::make_unique<ChildProcess>();
    if (!stream->start(QStringList{QStringLiteral("pacat"), QStringLiteral("--playback"),
                                   QStringLiteral("--client-name=") + name,
                                   QStringLiteral("--stream-name=") + name} +
                           options + QStringList{QStringLiteral("/dev/zero")},
                       environment(), m_dir.filePath(QStringLiteral("streams.log"))))
        return false;
    const QString id = QString::number(stream->pid());
    m_streams.push_back({name, std::move(stream)});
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
    std::erase_if(m_streams, [&](const Stream& s) { return s.name == name; });
}

QString PulseServer::pactl(const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    ChildProcess::dieWithTest(p);
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

bool PulseServer::describeSink(const QString& sink, const QString& description)
{
    // The command-line module's socket takes pacmd's commands as lines of text.
    const QString cli = m_dir.filePath(QStringLiteral("runtime/cli"));
    if (!m_commandLine)
        m_commandLine = !pactl({QStringLiteral("load-module"), QStringLiteral("module-cli-protocol-unix"),
                                QStringLiteral("socket=") + cli})
                             .isEmpty();
    const QByteArray path = QFile::encodeName(cli);
    sockaddr_un address{};
    if (!m_commandLine || path.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QByteArray command =
        "update-sink-proplist " + sink.toUtf8() + " device.description=\"" + description.toUtf8() + "\"\n";
    // The end of the input ends the session ("exit" would end the server).
    const bool sent =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, command.constData(), static_cast<std::size_t>(command.size())) == command.size() &&
        ::shutdown(fd, SHUT_WR) == 0;
    // What the server answers, up to its end of the session.
    QByteArray answer;
    char buffer[512];
    for (pollfd p{fd, POLLIN, 0}; sent && ::poll(&p, 1, 5000) > 0;) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    ::close(fd);
    return sent && !answer.contains("Failed") && !answer.contains("No sink");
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

std::vector<int> PulseServer::percents(const QString& stream) const
{
    const bool sink = stream.isEmpty();
    std::vector<int> result;
    for (const auto& v : list(sink ? QStringLiteral("sinks") : QStringLiteral("sink-inputs"))) {
        const QJsonObject o = v.toObject();
        if (sink ? o[QStringLiteral("name")] != QStringLiteral("demo")
                 : o[QStringLiteral("properties")][QStringLiteral("application.name")] != stream)
            continue;
        for (const auto& channel : o[QStringLiteral("volume")].toObject())
            result.push_back(
                channel.toObject()[QStringLiteral("value_percent")].toString().chopped(1).toInt());
    }
    return result;
}

std::optional<bool> PulseServer::sinkMuted() const
{
    for (const auto& v : list(QStringLiteral("sinks")))
        if (v[QStringLiteral("name")] == QStringLiteral("demo"))
            return v[QStringLiteral("mute")].toBool();
    return std::nullopt;
}

QString PulseServer::streamIndex(const QString& stream) const
{
    for (const auto& v : list(QStringLiteral("sink-inputs")))
        if (v[QStringLiteral("properties")][QStringLiteral("application.name")] == stream)
            return QString::number(v[QStringLiteral("index")].toInt());
    return {};
}
