#include "app/AutostartEntry.h"
#include "app/CommandLine.h"
#include "app/ConsoleHandoff.h"
#include "app/DisplayOpening.h"
#include "app/RemoteControl.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"

#include <QApplication>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv)
{
    // The command line and the running instance are dealt with before any display is opened, so that
    // scripts can reach Sonabar from anywhere in the session.
    std::optional<RemoteCommand> command;
    std::unique_ptr<SingleInstance> instance;
    {
        QCoreApplication core(argc, argv);
        const AutostartEntry autostart = AutostartEntry::forThisUser();
        const CommandLine line = parseCommandLine(QCoreApplication::arguments(), autostart.path());
        switch (line.outcome) {
        case CommandLine::Outcome::Help:
        case CommandLine::Outcome::Version:
            print(stdout, line.text);
            return 0;
        case CommandLine::Outcome::Autostart: {
            const AutostartOutcome done = switchAutostart(line.autostart, autostart);
            print(stdout, done.output);
            print(stderr, done.errors);
            return done.exitCode;
        }
        case CommandLine::Outcome::Error:
            print(stderr, line.text);
            return CommandLine::kUsageError;
        case CommandLine::Outcome::Run:
            break;
        }
        command = line.command;
        instance = std::make_unique<SingleInstance>();
        const RemoteCommand request = command.value_or(RemoteCommand{});
        const bool quitting = request.kind == RemoteCommand::Kind::Quit;
        if (const auto answer = instance->askRunning(request, quitting)) {
            if (!answer->ok)
                print(stderr, QStringLiteral("sonabar: %1\n").arg(answer->message));
            return answer->ok ? 0 : 1;
        }
        if (!request.startsProgram()) {
            print(stderr, QStringLiteral("sonabar: Sonabar is not running\n"));
            return 1;
        }
        QString error;
        if (!instance->listen(&error)) {
            print(stderr, QStringLiteral("sonabar: %1\n").arg(error));
            return 1;
        }
    }

    // Without a display the socket goes at once; the lock goes with the process.
    auto opening = std::make_unique<DisplayOpening>([&] { instance.reset(); });
    QApplication app(argc, argv);
    opening.reset();
    instance->serve();
    StartupHooks hooks;
    hooks.windowReady = [&](MixerSession& session) {
        serveRemoteCommands(*instance, session, command);
        ConsoleHandoff::programRunning();
    };
    return runSonabar(app, hooks);
}
