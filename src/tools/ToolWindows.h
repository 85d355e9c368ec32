#pragma once
// The five tool windows as the main window sees them: each exists from its opening until it closes (a
// closed window is gone; the next opening builds it anew), opens where it was left and stores its
// position when it closes. The windows have no parent: they must stay up while the main window hides
// itself (Auto-Hide, Hide Mixer); this object deletes whatever is left when it goes.

#include <QPointer>
#include <QSize>
#include <functional>
#include <optional>

class FrmAudioProfiles;
class FrmColor;
class FrmControlKeysInfo;
class FrmSettings;
class FrmTimer;
class ToolHost;
struct Settings;

class ToolWindows
{
public:
    explicit ToolWindows(ToolHost& host);
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    // The menu commands: placed at the saved position when not shown, shown modeless and activated.
    void openAudioProfiles();   // MnuAudioProfiles, F4
    void openTimedMute();       // MnuTimedMute, F7
    void openGeneralSettings(); // MnuGSToolWin, F6
    void openBackColor();       // MnuBackColor, F8
    void openControlKeysInfo(); // MnuControlKeysInfo: centred at every opening

    // Always On-Top changed: the open windows stay above the mixer.
    void applyAlwaysOnTop();

    // Called by each of the ten view commands after it changed its setting.
    void DoChecks();

    // Shutdown, before the configuration file is written: every open window stores its position, and a
    // window not shown in this run gets the default it will really open at (see centreUnshown).
    void closeAll();

    // Where the frame is not seen on a tool window of this run, what the window manager says it will be
    // (nothing when it cannot tell).
    void setFrameSource(std::function<std::optional<QSize>()> source);

    // The start-up defaults of the four saved positions: each window centred on the screen.
    static void centreDefaultPositions(Settings& settings);

    // The open windows, or nullptr.
    FrmAudioProfiles* audioProfiles() const;
    FrmTimer* timedMute() const;
    FrmSettings* generalSettings() const;
    FrmColor* backColor() const;
    FrmControlKeysInfo* controlKeysInfo() const;

    // A window still at its start-up default, which is centred by the client size, is centred by the
    // outer size that a frame of frameExtra gives it.
    static void centreUnshown(Settings& settings, QSize frameExtra);

private:
    template <class Window> Window* tool(QPointer<Window>& window);

    ToolHost& m_host;
    std::optional<QSize> m_frameExtra; // from the last tool window that closed
    std::function<std::optional<QSize>()> m_frameSource;
    QPointer<FrmAudioProfiles> m_profiles;
    QPointer<FrmTimer> m_timer;
    QPointer<FrmSettings> m_settings;
    QPointer<FrmColor> m_color;
    QPointer<FrmControlKeysInfo> m_keys;
};
