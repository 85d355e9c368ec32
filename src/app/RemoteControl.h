#pragma once
// A command-line action carried out on the main window, as its menu, keys and tray would.

#include "app/RemoteCommand.h"
#include "app/SingleInstance.h"

#include <optional>

class FrmMxr;

// The answer tells the asking process whether the action could be done.
SingleInstance::Answer applyRemoteCommand(FrmMxr& window, const RemoteCommand& command);

// From now on the instance's requests act on the window. The command this process was started with
// (--show, --toggle) runs once the event loop does: it shows the mixer whatever the settings say.
void serveRemoteCommands(SingleInstance& instance, FrmMxr& window,
                         const std::optional<RemoteCommand>& startCommand);
