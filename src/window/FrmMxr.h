#pragma once
// The main mixer window: nineteen strips (master, up to 16 sources, treble, bass), the top band, the
// pop-up menu and the timers.
//
// The mixer is the source of truth. A refresh reads it (MixerDevice::DiscoverChannels), turns what it
// found into one StripState per strip and hands each strip its state; nothing on that path writes.
// A user's action (slider, key, icon, readout, menu, profile, timed mute) runs a command, which goes
// through WriteVolume, WriteMute or WriteOnOff to the mixer for the one line it changes.

#include "core/Command.h"
#include "core/KeyChords.h"
#include "extras/HelpFile.h"
#include "mixer/MixerDevice.h"
#include "mixer/OutputDevices.h"
#include "session/SessionMenu.h"
#include "tools/ToolHost.h"
#include "tray/MediaKeys.h"
#include "window/AppIconCache.h"
#include "window/DeviceIcons.h"
#include "window/DragStart.h"
#include "window/FocusReturn.h"
#include "window/StripState.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AppState;
namespace StripLayout {
struct LayoutResult;
}
class ClockWatch;
class LaunchTable;
class LevelDisplay;
class MenuView;
class MixerStrip;
class MixerSurface;
class PicBox;
class QAction;
class QActionGroup;
class QCheckBox;
class QMenu;
class QTimer;
class ToolWindows;
class TrayIcon;

class FrmMxr : public QWidget, public ToolHost
{
    Q_OBJECT
public:
    static constexpr int kStrips = MixerDevice::kStrips;
    static constexpr int kBorder = 3; // our own sizing frame, pixels on each side
    static constexpr int kOffScreenTwips = 100000;

    explicit FrmMxr(AppState& app, QWidget* parent = nullptr);
    ~FrmMxr() override;

    AppState& app() { return m_app; }
    MixerDevice& mixer() { return *m_mixer; }
    TrayIcon* tray() const { return m_tray; }
    ToolWindows& tools() const { return *m_tools; }
    MixerSurface* surface() const { return m_surface; }
    QAction* action(Command command) const;

    // Start-up and shutdown.
    void FirstActivation();
    // Start-up shows the window this far to the right until its first activation has built it.
    void moveOffScreen();
    void unloadWindow();              // the shutdown sequence after TmrKillMe
    std::function<void()> onUnloaded; // the program ends here
    // The files that decide which launch items exist are looked for from here (tests use a fake root).
    void setLaunchRoot(const QString& root) { m_launchRoot = root; }

    // Commands, as the menu, the keys, the tray and the settings window give them.
    void run(Command command);
    void showPopupMenu();
    void showMixer();
    void hideMixer();
    void exitCommand();
    void applyProfileKey(int slot);
    void showPopupMenu(QPoint at);
    // Hide Mixer while the window is shown, else Show Mixer.
    void toggleMixer();

    // The master line as the tray, the command line and media keys change it: the master slider's
    // write path and readout, and the menu's Mute. Each ends with masterLevelChangedByUser().
    void stepMasterLevel(int percent); // the slider's level up (> 0) or down by whole percent
    void setMasterLevel(int percent);  // 0..100
    void toggleMasterMute();           // Command::Mute
    void setMasterMute(bool muted);    // nothing is written when it already is

    // Shows the master's level and mute on the screen when the mixer is hidden (unless the user turned
    // that off); runs after each master command above.
    void showLevelChange();
    // Makes an output device the default by its name, the server's index or its description. False
    // when the back end has no choice of outputs or none matches.
    bool chooseOutput(const QString& nameOrIndex);

    // One refresh: a discovery pass and the strips brought to what it found. Writes nothing.
    void refreshTick();
    // True while the mixer is polled: its back end does not report its changes.
    bool pollsMixer() const;
    void layoutPass();
    int clientWidth() const;
    int clientHeight() const;
    void ApplyToolTips(bool on);
    void DoChecks();
    bool ShowingGraduationMarks() const;

    // ToolHost
    Settings& settings() override;
    const UiTexts& uiTexts() const override;
    int sourceCount() const override;
    bool trebBassAvailable() const override;
    QString lineName(int i) const override;
    bool streamSources() const override;
    ProfileLineRecords& profileLines() override;
    int sliderValue(int strip) const override;
    void setSliderValue(int strip, int value) override;
    bool muteBox(int strip) const override;
    void setMuteBox(int strip, bool muted) override;
    int muteValue(int strip) const override;
    QString readoutCaption(int strip) const override;
    void forceMasterMute(bool muted) override;
    void runCommand(Command command) override { run(command); }
    bool commandChecked(Command command) const override;
    void setCommandChecked(Command command, bool checked) override;
    QString commandCaption(Command command) const override;
    QString settingsMenuCaption() const override;
    void setBackgroundColor(std::int32_t color) override;
    void relayoutAndPaint() override;
    void setFromSettingsWindow(bool on) override { m_fromSettingsWindow = on; }
    QWidget* mainWindow() override { return this; }
    void timedMuteChanged() override;

signals:
    // A master command above has run (also when the level was already at its end): what an on-screen
    // display of the level listens to. The level and mute are then those of the master strip.
    void masterLevelChangedByUser();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FrmMxrProbe; // tests look inside through it

    // Construction.
    void loadPictures();
    void createStrips();
    void connectStrip(MixerStrip* strip);
    void createTopBand();
    void createTopBandButton(int k);
    void createMenu();
    void createTimers();

    // First activation, in its steps.
    void hookActivationAndTray();
    void applySettingsToMenus();
    void applyTexts();
    void prepareStrips();

    // Strips against the mixer.
    StripState stripState(int i) const;
    QString profileLinesPath() const;
    void showStrip(int i, const StripState& state);
    void syncStrip(int i);
    void syncStrips();
    void RebuildStrips();
    void RefreshStrips();
    void refreshMasterMarks();
    void runDiscovery();
    bool takeNewConnection();
    void rebuildLineSet();
    void mixerChanged();
    void postRefresh();
    void speedUpRefresh();
    void focusSelectedSlider();
    void applyStripToolTips(bool on);
    void RefreshTrayIcon();
    int computeLastStrip() const;

    // The write path: one line each, only on a user's action.
    void WriteVolume(int i, int position);
    void WriteMute(int i, bool muted);
    void WriteOnOff(bool on);
    void followWrite();
    // A command sets a strip's level as the user would: nothing happens unless it changes.
    void setLevel(int i, int position);
    void sliderChange(int i, int position);
    void readoutClick(int i);
    void iconPressed(int i, Qt::MouseButton button);
    void iconReleased(int i, Qt::MouseButton button);
    void repeatTick();
    void stepStrip(int i, int delta);
    void sliderGotFocus(int i);
    void sliderLostFocus(int i);

    // Timed mute and unmute: TmrAutoMute runs only towards the next check that is due.
    void armTimedMute(bool justChecked);
    void timedMuteTick();

    // Layout.
    void ShowSelectedStripOnly();
    void setOuterWidth(int width);
    void setOuterHeight(int height);
    void selectorClick(int k);
    void placeStrips(const StripLayout::LayoutResult& r);
    void drawGraduations(const StripLayout::LayoutResult& r);

    // Output devices, media keys, the level on the screen, programs' icons.
    void refreshOutputMenu();
    void outputChosen(const std::string& name);
    void mediaKeyPressed(MediaKeys::Key key);
    void mediaKeysCommand();
    void showLevelChangesCommand();
    void applicationIconsCommand();
    void reverseTrayWheelCommand();
    void applyDesktopSettings();
    QPixmap appIconOf(int i) const;

    // Top band, background and frame.
    void controlPressed(int k);
    void controlReleased(int k);
    void highlightControl(int k);
    void clearHighlight();
    void titlePressed(Qt::MouseButton button);
    void titleReleased(Qt::MouseButton button);
    void backgroundPressed(Qt::MouseButton button);
    void backgroundReleased(Qt::MouseButton button);
    void startWindowDrag(QPoint global);
    bool dragStarted(const QMouseEvent& event);
    void windowActivated();
    void windowDeactivated();

    // Menu commands.
    void runExtraCommand(Command command);
    void toggleSetting(bool& setting, Command command);
    void singleSliderModeCommand();
    void snapSlidersEvenlyCommand();
    void tinyCommand();
    void sizeToWinAmpCommand();
    void showGraduationsCommand();
    void pointedSlidersCommand();
    void showTrebBassCommand();
    void reverseLogicCommand();
    void showSkinCommand();
    void showToolTipsCommand();
    void autoHideCommand();
    void alwaysOnTopCommand();
    void muteCommand();
    void quietCommand();
    void zeroAllSlidersCommand();
    void onOffCommand();
    void specialPressed();
    void resetCommand();
    void applyAlwaysOnTop();
    void fileTests();
    void loadSkinFile();
    QImage& skin(); // PicSkin: skin.bmp when it was read, else the built-in one
    void loadLanguage();
    void showLaunchers();
    void showDeviceName();
    LaunchTable launchTable() const;
    void focusSettingsWindow();
    void moveWindowBy(int dx, int dy);
    int edgesAt(const QPoint& pos) const;

    AppState& m_app;
    MixerDevice* m_mixer;
    MixerSurface* m_surface = nullptr;
    TrayIcon* m_tray = nullptr;
    std::unique_ptr<ToolWindows> m_tools;
    SessionMenu* m_menu = nullptr;
    MenuView* m_menuView = nullptr;

    std::array<MixerStrip*, kStrips> m_strips{};
    DeviceIcons m_deviceIcons;
    std::array<QIcon, 2> m_trayIcons;     // sounding, master muted
    QImage m_skin;                        // PicSkin: the built-in skin is read when first shown
    std::array<PicBox*, 2> m_controls{};  // PicControl0 menu button, PicControl1 hide button
    PicBox* m_title = nullptr;            // PicTitle
    std::array<PicBox*, 2> m_selectors{}; // Selector0 back, Selector1 forward
    PicBox* m_special = nullptr;          // PicSpecial
    QCheckBox* m_onOffBox = nullptr;      // ChkOnOff
    std::array<QString, 2> m_toneNames;   // translated "Treble" and "Bass", when the language file has them
    struct NameCopy
    {
        std::string found; // the name as discovery gave it
        QString text;      // as the strip shows it
        bool valid = false;
    };
    mutable std::array<NameCopy, kStrips> m_nameCopies;
    mutable std::array<int, kStrips> m_iconSourceCount{}; // SourceCount + 1 that each icon was chosen for

    QTimer* m_tmrRefresh = nullptr;
    QTimer* m_tmrRapid = nullptr;
    QTimer* m_tmrAutoMute = nullptr;
    QTimer* m_tmrLightsOut = nullptr;
    QTimer* m_tmrRepeatDelay = nullptr;
    QTimer* m_tmrRepeat = nullptr;
    QTimer* m_tmrKillMe = nullptr;
    ClockWatch* m_clockWatch = nullptr; // made when a timed action is first armed

    MediaKeys* m_mediaKeys = nullptr;
    LevelDisplay* m_levelDisplay = nullptr;
    mutable AppIconCache m_appIcons;

    bool m_firstActivationDone = false;
    int m_lastStrip = 0;                 // LastStrip: the highest strip whose slider is enabled
    bool m_iconPressFlag = false;        // IconPressFlag
    std::optional<int> m_lastMasterMute; // LastMasterMute; empty compares equal to 0
    int m_frameWidth = 2 * kBorder;      // FrameWidth
    QString m_launchRoot;
    int m_repeatStrip = 0;
    Qt::MouseButton m_repeatButton = Qt::NoButton;
    bool m_fromSettingsWindow = false;
    bool m_closing = false;
    bool m_stopped = false;         // the exit has begun: no refresh, no timed check any more
    bool m_refreshPosted = false;   // a refresh waits for the next turn of the event loop
    unsigned m_connectionsSeen = 0; // the back end's connection count that the strips were built from
    HelpChoice m_help;
    std::optional<QPoint> m_homePos; // where the window goes back to after the first activation
    // Moving or sizing by hand when no window manager does it.
    bool m_manualMove = false;
    Qt::Edges m_manualEdges;
    QPoint m_manualStart;
    QPoint m_pressGlobal; // where the last press on the background or the title bar happened
    DragStart m_dragStart;
    FocusReturn m_focusReturn{*this}; // the settings window again, once a shown mixer is active
    QRect m_manualGeometry;
    KeyChords m_keyChords; // the modifiers each key went down with, for its release
};
