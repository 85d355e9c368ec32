#pragma once
// Saving the strips into a profile slot and setting the strips from one.

#include <QString>

class ToolHost;

// Sets every strip 0..sourceCount()+2 from ProfileSlots[slot]: the slider to 65535 - 655 * level and the
// mute box from the mute digit. Strips without an entry get level 0, not muted. Slots outside 0..9 and
// slots never saved do nothing and give false.
bool ApplyProfile(ToolHost& host, int slot);

// Stores the strips' readouts and the channel table's mute values in ProfileSlots[slot] under the cleaned
// name, and returns that name (the name box shows it). Memory only: the configuration file is written at
// shutdown.
QString SaveProfile(ToolHost& host, int slot, const QString& typedName);

// The end of the main window's first activation: with StartWithDefaultProfile on, check "&Audio
// Profiles..." and apply slot 0 (nothing while it was never saved).
void ApplyStartProfile(ToolHost& host);
