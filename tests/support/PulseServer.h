#pragma once
// A private PulseAudio server for one test: its own runtime and home folders under a temporary folder,
// one null sink "demo" described as "Demo Speakers", and playback streams on demand. While it runs,
// libpulse in this process talks to it (PULSE_SERVER). Every process it starts it ends by its pid.

#include "ChildProcess.h"

#include <QJsonArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

class PulseServer
{
public:
    PulseServer();
    virtual ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Whether the pulseaudio program is installed at all.
    static bool available();

    // Starts the server and waits until it answers (up to 10 s); false with log() telling why.
    virtual bool start();
    // Ends the server and the streams (which end with it anyway).
    virtual void stop();
    bool restart();
    // Stops and continues the server process (SIGSTOP, SIGCONT): while paused, its socket still accepts
    // connections but nothing answers, as with a server that hangs or is still starting.
    bool pause();
    bool resume();

    // Starts `pacat` playing silence as a stream named `name` (application and media name) and waits
    // until the server lists it.
    bool addStream(const QString& name);
    // The same with more of pacat's options, such as --property=application.icon_name=NAME.
    bool addStream(const QString& name, const QStringList& options);
    // Ends the stream(s) of that name.
    void endStream(const QString& name);

    // Runs pactl against this server; its standard output, empty when it failed.
    QString pactl(const QStringList& args) const;
    // Gives a sink a new description under the same name, as a desktop's sound settings rename an output
    // (pactl cannot: pacmd, over the server's command-line module, loaded for it); false when it failed.
    bool describeSink(const QString& sink, const QString& description);
    // pactl -f json list <what> ("sinks", "sink-inputs"), parsed; empty on failure.
    QJsonArray list(const QString& what) const;
    // The per-channel volume in percent of the demo sink, or of the stream of that application name.
    std::vector<int> percents(const QString& stream = {}) const;
    // Whether the demo sink is muted; empty when the server did not say.
    std::optional<bool> sinkMuted() const;
    // The server's index of the stream of that application name; empty when there is none.
    QString streamIndex(const QString& stream) const;

    QString socketPath() const;
    QString serverAddress() const { return QStringLiteral("unix:") + socketPath(); }
    // What a child process needs to reach this server and nothing else.
    QProcessEnvironment environment() const;
    // The server's own output so far, for failure messages.
    virtual QString log() const;

protected:
    // A path inside the server's own temporary folder.
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // Makes the private runtime and home folders; false when there is no temporary folder.
    bool makeFolders();
    // Waits until the demo sink is the default (up to 10 s) while `server` runs, then points libpulse in
    // this process at it.
    bool awaitDemo(ChildProcess& server);
    void endStreams() { m_streams.clear(); }

private:
    QTemporaryDir m_dir;
    ChildProcess m_server;
    struct Stream
    {
        QString name;
        std::unique_ptr<ChildProcess> process;
    };
    std::vector<Stream> m_streams;
    QByteArray m_savedServer, m_savedCookie;
    bool m_hadServer = false, m_hadCookie = false;
    bool m_commandLine = false; // module-cli-protocol-unix loaded
};
