#pragma once
// A real mixer session and its main window over a virtual mixer, shown offscreen and through its first
// activation.

#include "core/AppState.h"
#include "mixer/MixerDevice.h"
#include "mixer/VirtualMixer.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"

#include <QTemporaryDir>
#include <memory>

struct MixerWindowFixture
{
    QTemporaryDir dir;
    std::unique_ptr<VirtualMixer> backend;
    std::unique_ptr<MixerDevice> mixer;
    AppState state;
    std::unique_ptr<MixerSession> session;
    std::unique_ptr<FrmMxr> window;
    std::size_t startupWrites = 0; // what discovery, showing and the first activation wrote

    // trayAvailable: whether the desktop stood for has a notification area (offscreen has none).
    explicit MixerWindowFixture(VirtualMixer::Description description, bool show = true,
                                const std::function<void(Settings&)>& configure = {},
                                bool trayAvailable = true);
    ~MixerWindowFixture();

    // Runs the first activation as start-up does: discovery, then showing the window. A shown window is
    // also made the active one, since sliders only take the focus in an active window.
    void start(bool show);
    // One polling tick, as TmrRefresh would run it.
    void tick();
    std::uint32_t controlId(const std::string& line, VirtualMixer::ControlType type) const;
    int writesSince(std::size_t mark) const;
};
