#pragma once
// A command-line action carried out on the mixer session, as the menu, keys and tray would.

#include "app/RemoteCommand.h"
#include "app/SingleInstance.h"

#include <optional>

class MixerSession;

// The answer tells the asking process whether the action could be done.
SingleInstance::Answer applyRemoteCommand(MixerSession& session, const RemoteCommand& command);

// From now on the instance's requests act on the session. The command this process was started with
// (--show, --toggle) runs once the event loop does: it shows the mixer whatever the settings say.
void serveRemoteCommands(SingleInstance& instance, MixerSession& session,
                         const std::optional<RemoteCommand>& startCommand);
