#include "app/RemoteControl.h"

#include "app/SingleInstance.h"
#include "window/FrmMxr.h"

#include <QTimer>

SingleInstance::Answer applyRemoteCommand(FrmMxr& window, const RemoteCommand& command)
{
    // A request may arrive before the window had its first activation; it is built first, as an early
    // activation would build it.
    window.FirstActivation();
    switch (command.kind) {
    case RemoteCommand::Kind::Show:
        window.run(Command::RestoreMixer);
        break;
    case RemoteCommand::Kind::Hide:
        window.run(Command::HideMixer);
        break;
    case RemoteCommand::Kind::Toggle:
        window.toggleMixer();
        break;
    case RemoteCommand::Kind::Volume:
        if (command.relative)
            window.stepMasterLevel(command.value);
        else
            window.setMasterLevel(command.value);
        break;
    case RemoteCommand::Kind::Mute:
        if (command.mute == RemoteCommand::MuteChange::Toggle)
            window.toggleMasterMute();
        else
            window.setMasterMute(command.mute == RemoteCommand::MuteChange::On);
        break;
    case RemoteCommand::Kind::Profile:
        window.applyProfileKey(command.value);
        break;
    case RemoteCommand::Kind::Output:
        if (!window.chooseOutput(command.output))
            return {false, QStringLiteral("no output device '%1' (see the Output Device menu)").arg(command.output)};
        break;
    case RemoteCommand::Kind::Quit:
        window.run(Command::ExitAndCloseSonabar);
        break;
    }
    return {true, {}};
}

void serveRemoteCommands(SingleInstance& instance, FrmMxr& window,
                         const std::optional<RemoteCommand>& startCommand)
{
    instance.onRequest = [&window](const RemoteCommand& request) {
        return applyRemoteCommand(window, request);
    };
    if (startCommand)
        QTimer::singleShot(0, &window, [&window] { applyRemoteCommand(window, RemoteCommand{}); });
}
