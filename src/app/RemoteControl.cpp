#include "app/RemoteControl.h"

#include "app/SingleInstance.h"
#include "session/MicrophoneControl.h"
#include "session/MixerSession.h"
#include "session/OutputCommands.h"
#include "session/ProgramCommands.h"

#include <QTimer>

namespace {

// The answer to a name no stream has: the names there are, within what one answer line holds.
SingleInstance::Answer noProgram(const QString& name, const QStringList& names)
{
    constexpr qsizetype kMaxListChars = 1000;
    QString list = names.join(QStringLiteral(", "));
    if (list.size() > kMaxListChars)
        list = list.left(kMaxListChars) + QStringLiteral("...");
    return {false, names.isEmpty() ? QStringLiteral("no program '%1': no program is playing").arg(name)
                                   : QStringLiteral("no program '%1'; playing: %2").arg(name, list)};
}

std::optional<bool> muteWanted(RemoteCommand::MuteChange change)
{
    if (change == RemoteCommand::MuteChange::Toggle)
        return std::nullopt;
    return change == RemoteCommand::MuteChange::On;
}

SingleInstance::Answer applyStreamCommand(MixerSession& session, const RemoteCommand& command)
{
    ProgramCommands programs(session);
    MicrophoneControl& microphone = session.microphone();
    switch (command.kind) {
    case RemoteCommand::Kind::ProgramVolume:
        if (!programs.setLevel(command.program, command.value, command.relative))
            return noProgram(command.program, programs.names());
        break;
    case RemoteCommand::Kind::ProgramMute:
        if (!programs.setMute(command.program, muteWanted(command.mute)))
            return noProgram(command.program, programs.names());
        break;
    case RemoteCommand::Kind::MicMute:
    case RemoteCommand::Kind::MicVolume:
        if (!microphone.present())
            return {false, QStringLiteral("there is no microphone (no default input)")};
        if (command.kind == RemoteCommand::Kind::MicVolume && command.relative)
            microphone.stepPercent(command.value);
        else if (command.kind == RemoteCommand::Kind::MicVolume)
            microphone.setPercent(command.value);
        else if (const auto muted = muteWanted(command.mute))
            microphone.setMuted(*muted);
        else
            microphone.toggleMute();
        break;
    case RemoteCommand::Kind::Move:
        switch (session.outputCommands().moveProgram(command.program, command.output)) {
        case OutputCommands::MoveResult::NoProgram:
            return noProgram(command.program, session.outputCommands().programs());
        case OutputCommands::MoveResult::NoOutput:
            return {false,
                    QStringLiteral("no output device '%1' (see the Output Device menu)").arg(command.output)};
        case OutputCommands::MoveResult::Moved:
            break;
        }
        break;
    case RemoteCommand::Kind::NextOutput:
        if (!session.outputCommands().next())
            return {false, QStringLiteral("there is no other output device")};
        break;
    default:
        break;
    }
    return {true, {}};
}

} // namespace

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
    default:
        return applyStreamCommand(session, command);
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
