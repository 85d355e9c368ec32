#pragma once
// Starting other programs and opening addresses. Nothing waits for what it starts; a launch that fails
// is silent and leaves Sonabar running. The results only tell the caller (and tests) what happened.

#include "extras/HelpFile.h"
#include "extras/LaunchTable.h"

#include <QString>
#include <QUrl>
#include <cstdint>

namespace Launcher {

// Starts the program directly with its arguments as a list, never through a shell.
bool start(const LaunchTarget& target, std::int64_t* pid = nullptr);

// Starts what the item names at this moment; false when its program is missing (F5 and F9 rely on this).
bool startItem(const LaunchTable& table, Command item, std::int64_t* pid = nullptr);

bool openHomePage();
bool sendFeedback(const QString& deviceName);
bool openHelp(const HelpChoice& help);

} // namespace Launcher
