#pragma once
// The ten boxes of the general settings window: the setting each mirrors and the command a click runs.

#include "core/Settings.h"
#include "core/Command.h"

#include <array>

struct SettingsBox
{
    Command command;
    bool Settings::*setting;
    const char* designCaption;
};

inline constexpr int kSettingsBoxes = 10;

const std::array<SettingsBox, kSettingsBoxes>& settingsBoxes();
