#include "PipeWireServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int kStartWaitMs = 10000;
constexpr int kPollMs = 50;
constexpr int kEndWaitMs = 2000;

} // namespace

PipeWireServer::~PipeWireServer()
{
    stop();
}

bool PipeWireServer::available()
{
    for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse", "pactl", "pacat"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return false;
    return SessionBus::available();
}

bool PipeWireServer::writeSessionManagerSettings() const
{
    // Read after the stock settings and before the file that enables the monitors (90-).
    const QString folder = path(QStringLiteral("home/.config/wireplumber"));
    const std::pair<const char*, const char*> files[] = {
        {"main.lua.d/89-no-devices.lua",
         "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n"},
        {"bluetooth.lua.d/89-no-devices.lua", "bluez_monitor.enabled = false\n"},
    };
    for (const auto& [name, text] : files) {
        const QString file = folder + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(text) != qint64(qstrlen(text)))
            return false;
    }
    return true;
}

bool PipeWireServer::awaitAnswer()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartWaitMs) {
        if (!m_pulse.running() || !m_sessionManager.running())
            return false;
        if (!pactl({QStringLiteral("info")}).isEmpty())
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

bool PipeWireServer::start()
{
    if (m_pulse.pid())
        return true;
    if (!makeFolders() || !writeSessionManagerSettings() || !m_bus.start())
        return false;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    const QString log = path(QStringLiteral("server.log"));
    if (!m_pipewire.start({QStringLiteral("pipewire")}, env, log) ||
        !m_sessionManager.start({QStringLiteral("wireplumber")}, env, log) ||
        !m_pulse.start({QStringLiteral("pipewire-pulse")}, env, log) || !awaitAnswer())
        return false;
    pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
           QStringLiteral("sink_name=demo"),
           QStringLiteral("sink_properties='device.description=\"Demo Speakers\"'")});
    return awaitDemo(m_pulse);
}

void PipeWireServer::stop()
{
    endStreams();
    m_pulse.end(kEndWaitMs);
    m_sessionManager.end(kEndWaitMs);
    m_pipewire.end(kEndWaitMs);
    m_bus.stop();
}
