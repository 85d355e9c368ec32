#pragma once
// Process-wide state shared by the main window and the start-up and shutdown code.

#include "core/DataFolder.h"
#include "core/ExtraSettings.h"
#include "core/ProfileLineNames.h"
#include "core/Settings.h"
#include "core/UiTexts.h"

#include <QString>

class MixerDevice;
class OutputDevices;

struct AppState
{
    Settings settings;
    ProfileLineRecords profileLines; // beside settings.ProfileSlots, in a file of its own
    UiTexts texts;
    ExtraSettings extras;
    MixerDevice* mixer = nullptr;
    // The back end's choice of output device; none on a back end with one output only.
    OutputDevices* outputs = nullptr;
    DataFolder folders;
    QString ConfigPath;
    QString ExtraConfigPath;
    bool SingleSliderAtStart = false;
    bool ResetRequested = false;
};
