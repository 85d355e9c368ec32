#include "app/Startup.h"

#include "app/DetectableAutoRepeat.h"
#include "app/SkipTaskbarHints.h"
#include "app/ToolFrameExtents.h"

#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "core/ExtraConfigFile.h"
#include "core/LegacyMove.h"
#include "core/SessionEndWatcher.h"
#include "core/Twips.h"
#include "core/WindowPlacement.h"
#include "mixer/BackendChoice.h"
#include "mixer/MixerBackend.h"
#include "mixer/MixerDevice.h"
#include "mixer/OutputDevices.h"
#include "session/MixerSession.h"
#include "tools/ToolWindows.h"
#include "window/FrmMxr.h"
#ifdef Q_OS_WIN
#include "core/win/UnderWine.h"
#endif

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// What start-up allocated and freed again (discovery's passes, the pictures' decoding, the first
// layout) stays resident in the C library's heap unless it is handed back. Once, when the first
// pictures are on the screen.
constexpr int kStartupHeapDelayMs = 2000;

void releaseStartupHeap()
{
#if defined(__GLIBC__)
    QTimer::singleShot(kStartupHeapDelayMs, [] { malloc_trim(0); });
#endif
}

} // namespace

void showStartupError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Sonabar - Error."), text, QMessageBox::Ok);
    box.exec();
}

int runSonabar(QApplication& app, const StartupHooks& hooks)
{
    app.setQuitOnLastWindowClosed(false);
    SkipTaskbarHints skipTaskbar;
    app.installEventFilter(&skipTaskbar);
    DetectableAutoRepeat::enable();
    // Declared before the window, so the back end outlives everything that listens to it.
    std::unique_ptr<MixerBackend> chosen;
    MixerBackend* backend =
        hooks.createBackend ? hooks.createBackend() : (chosen = createMixerBackend()).get();
    MixerDevice mixer(backend);
    const auto showError =
        hooks.showError ? hooks.showError : std::function<void(const QString&)>(&showStartupError);
    mixer.showError = [showError](const std::string& text) { showError(QString::fromStdString(text)); };
    if (!mixer.CheckMixerDevices() || !mixer.OpenMixerDevice() || !mixer.ReadDeviceCaps())
        return 1;

    AppState state;
    if (hooks.folders)
        state.folders = hooks.folders();
    state.mixer = &mixer;
    state.outputs = dynamic_cast<OutputDevices*>(backend);
    MixerSession session(state);
    // Asked now, so the window manager has answered by the time the exit stores the defaults.
    const ToolFrameExtents toolFrames;
    FrmMxr window(session);
    window.tools().setFrameSource([&toolFrames] { return toolFrames.frameExtra(); });
    // Centred on the whole screen, panels included, like the tool windows.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(460, 116), screen));

    state.settings = Settings{};
    ToolWindows::centreDefaultPositions(state.settings);

    state.ConfigPath = state.folders.configPath();
    moveLegacyConfiguration(state.folders.legacyConfigPath(), state.ConfigPath);
    const double tpp = twipsPerPixel();
    WindowTwips twips{static_cast<float>(window.x() * tpp), static_cast<float>(window.y() * tpp),
                      static_cast<float>(window.width() * tpp), static_cast<float>(window.height() * tpp)};
    const ConfigLoadResult loaded = LoadConfiguration(state.ConfigPath, state.settings, twips);
    state.SingleSliderAtStart = loaded.SingleSliderAtStart;
    state.ExtraConfigPath = state.folders.extraConfigPath();
    LoadExtraSettings(state.ExtraConfigPath, state.extras);
    window.setGeometry(reachableGeometry(twips));
    state.settings.SelectedSlider =
        static_cast<std::int16_t>(std::clamp<int>(state.settings.SelectedSlider, 0, 18));

    mixer.DiscoverChannels({state.settings.ReverseTrebBassLogic, state.settings.ShowTrebBass});

    session.onUnloaded = [&app] { app.quit(); };
    SessionEndWatcher sessionEnd;
    QObject::connect(&sessionEnd, &SessionEndWatcher::sessionEnding, &session, &MixerSession::exitCommand);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &session, [&session] { session.unload(); });

    // Mapped once, at its place: its first activation comes with the next turn of the event loop, before
    // the display asks for its first picture. A mixer that starts hidden is built and never mapped.
    if (state.settings.MixerVisible) {
#ifdef Q_OS_WIN
        // Wine's way alone: on Windows a place far to the right may be another monitor's.
        if (runningUnderWine())
            window.showOffScreenFirst();
#endif
        window.show();
        // Showing the window activates it, so the selected slider has the keyboard at once.
        window.activateWindow();
    } else {
        window.winId(); // the window exists for the desktop, unmapped
        window.FirstActivation();
    }
    releaseStartupHeap();
    if (hooks.windowReady)
        hooks.windowReady(session);
    return app.exec();
}
