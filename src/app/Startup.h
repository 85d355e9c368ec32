#pragma once
#include <QString>
#include <functional>

class QApplication;
class QObject;
class MixerBackend;
class DataFolder;
class MixerSession;

// What start-up takes from outside; the defaults are the real system's.
struct StartupHooks
{
    // Default: the back-end choice. A back end given here stays the caller's and outlives runSonabar.
    std::function<MixerBackend*()> createBackend;
    std::function<void(const QString& text)> showError;     // default: a critical message box
    std::function<DataFolder()> folders;                    // default: the system's folders
    std::function<void(MixerSession& session)> windowReady; // the window is shown; the event loop comes next
};

// The whole life of the program: checks, settings, the window, the event loop, the shutdown.
// Returns the process exit code: 1 when start-up found no usable mixer.
int runSonabar(QApplication& app, const StartupHooks& hooks = {});

void showStartupError(const QString& text);
