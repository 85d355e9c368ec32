#include "app/RemoteControl.h"

#include "app/SingleInstance.h"
#include "session/MixerSession.h"

#include <QTimer>

SingleInstance::Answer applyRemoteCommand(MixerSession& session, const RemoteCommand& command)
{
    // A request may arrive before the window had its first activation; it is built first, as an early
    // activation would build it.
    session.start();
    switch (command.kind) {
    case RemoteCommand::Kind::Show:
        session.run(Command::RestoreMixer);
        break;
    case RemoteCommand::Kind::Hide:
        session.run(Command::HideMixer);
        break;
    case RemoteCommand::Kind::Toggle:
        session.toggleMixer();
        break;
    case RemoteCommand::Kind::Volume:
        if (command.relative)
            session.stepMasterLevel(command.value);
        else
            session.setMasterLevel(command.value);
        break;
    case RemoteCommand::Kind::Mute:
        if (command.mute == RemoteCommand::MuteChange::Toggle)
            session.toggleMasterMute();
        else
            session.setMasterMute(command.mute == RemoteCommand::MuteChange::On);
        break;
    case RemoteCommand::Kind::Profile:
        session.applyProfileKey(command.value);
        break;
    case RemoteCommand::Kind::Output:
        if (!session.chooseOutput(command.output))
            return {false,
                    QStringLiteral("no output device '%1' (see the Output Device menu)").arg(command.output)};
        break;
    case RemoteCommand::Kind::Quit:
        session.run(Command::ExitAndCloseSonabar);
        break;
    }
    return {true, {}};
}

void serveRemoteCommands(SingleInstance& instance, MixerSession& session,
                         const std::optional<RemoteCommand>& startCommand)
{
    instance.onRequest = [&session](const RemoteCommand& request) {
        return applyRemoteCommand(session, request);
    };
    if (startCommand)
        QTimer::singleShot(0, &session, [&session] { applyRemoteCommand(session, RemoteCommand{}); });
}
