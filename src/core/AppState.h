#pragma once
// Process-wide state shared by the main window and the start-up and shutdown code.

#include "core/DataFolder.h"
#include "core/ProfileLineNames.h"
#include "core/Settings.h"
#include "core/UiTexts.h"

#include <QString>

class MixerDevice;

struct AppState
{
    Settings settings;
    ProfileLineRecords profileLines; // beside settings.ProfileSlots, in a file of its own
    UiTexts texts;
    MixerDevice* mixer = nullptr;
    DataFolder folders;
    QString ConfigPath;
    bool SingleSliderAtStart = false;
    bool ResetRequested = false;
};
