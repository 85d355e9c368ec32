#pragma once
// The main mixer window: nineteen strips (master, up to 16 sources, treble, bass), the top band, the
// pop-up menu and the timers. Discovery, writes and refresh go through the MixerDevice of AppState.

#include "extras/HelpFile.h"
#include "extras/TextTarget.h"
#include "mixer/MixerDevice.h"
#include "mixer/StripControls.h"
#include "tools/ToolHost.h"
#include "core/Command.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

struct AppState;
class FocusMarker;
class MixerSurface;
class MuteMarker;
class PicBox;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTimer;
class ReadoutLabel;
class StripSlider;
class TrayIcon;
class ToolWindows;
class LaunchTable;

class FrmMxr : public QWidget, public StripControls, public ToolHost
{
    Q_OBJECT
public:
    static constexpr int kStrips = 19;
    static constexpr int kBorder = 3; // our own sizing frame, pixels on each side
    static constexpr int kOffScreenTwips = 100000;

    explicit FrmMxr(AppState& app, QWidget* parent = nullptr);
    ~FrmMxr() override;

    // Strip controls, indexed by strip 0..18.
    std::array<QWidget*, kStrips> PicGang{};
    std::array<PicBox*, kStrips> ImgIcon{};
    std::array<FocusMarker*, kStrips> shpFocus{};
    std::array<QWidget*, kStrips> PicVol{};
    std::array<StripSlider*, kStrips> SldrVol{};
    std::array<MuteMarker*, kStrips> ShpMute{};
    std::array<ReadoutLabel*, kStrips> lblVol{};
    std::array<QCheckBox*, kStrips> ChkMute{};
    std::array<QLabel*, kStrips> LblName{};

    // Window-level controls.
    std::array<PicBox*, 2> PicControl{}; // 0 menu button, 1 hide button
    PicBox* PicTitle = nullptr;
    std::array<PicBox*, 2> Selector{}; // 0 back, 1 forward
    PicBox* PicSpecial = nullptr;
    QCheckBox* ChkOnOff = nullptr;
    MixerSurface* surface() const { return m_surface; }

    std::array<QPixmap, 16> ImgIconRes;
    std::array<QIcon, 2> TrayIconRes;
    QImage PicSkin;

    QTimer* TmrRefresh = nullptr;
    QTimer* TmrRapid = nullptr;
    QTimer* TmrAutoMute = nullptr;
    QTimer* TmrLightsOut = nullptr;
    QTimer* TmrRepeatDelay = nullptr;
    QTimer* TmrRepeat = nullptr;
    QTimer* TmrKillMe = nullptr;

    QMenu* MnuPopUp = nullptr;
    QMenu* MnuAboutSonabar = nullptr;
    QMenu* MnuSettings = nullptr;
    QMenu* MnuAdvancedSettings = nullptr;
    QMenu* MnuLaunch = nullptr;
    QAction* MnuOnOffSep = nullptr;
    QAction* action(Command command) const { return m_actions[static_cast<int>(command)]; }

    // Window state.
    bool FirstActivationDone = false;
    int LastStrip = 0;
    bool IconPressFlag = false;
    std::optional<int> LastMasterMute; // empty compares equal to 0
    int FrameWidth = 2 * kBorder;
    QString WinAmpCaptionBase;
    bool ShowingGraduationMarks() const;

    AppState& app() { return m_app; }
    MixerDevice& mixer() { return *m_mixer; }
    TrayIcon* tray() const { return m_tray; }
    ToolWindows& tools() const { return *m_tools; }

    // Start-up and shutdown.
    void FirstActivation();
    // Start-up shows the window this far to the right until its first activation has built it.
    void moveOffScreen();
    void unloadWindow();              // the shutdown sequence after TmrKillMe
    std::function<void()> onUnloaded; // the program ends here

    // Strips.
    void ApplyMuteLook(int i);
    void ChooseStripIcon(int i);
    void RebuildStrips();
    void syncStrip(int i, bool firstActivation);
    void WriteVolume(int i);
    void WriteMute(int i);
    void WriteOnOff();
    void RefreshStrips();
    void refreshTick();
    void speedUpRefresh();
    void runDiscovery();
    void focusSelectedSlider();
    void ApplyToolTips(bool on);
    void applyStripToolTips(bool on); // the icons', sliders' and readouts' tips only
    void RefreshTrayIcon();

    // Layout.
    void layoutPass();
    void ShowSelectedStripOnly();
    void setOuterWidth(int width);
    void setOuterHeight(int height);
    int clientWidth() const;
    int clientHeight() const;
    void selectorClick(int k);

    // Menu commands, by their item.
    void run(Command command);
    void showPopupMenu();
    void showMixer();
    void hideMixer();
    void exitCommand();
    void applyProfileKey(int slot);
    void runExtraCommand(Command command);

    // Activation, as the window system reports it.
    void windowActivated();
    void windowDeactivated();

    // StripControls
    bool sliderEnabled(int strip) const override;
    void setSliderEnabled(int strip, bool on) override;
    void setLineName(int strip, const QString& name) override;
    void setMuteBoxEnabled(int strip, bool on) override;
    void setMuteMarkerVisible(int strip, bool on) override;
    void setReadoutButtonFace(int strip) override;
    void setOnOffEnabled(bool on) override;

    // ToolHost
    Settings& settings() override;
    const UiTexts& uiTexts() const override;
    int sourceCount() const override;
    bool trebBassAvailable() const override;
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

    // The files that decide which launch items exist are looked for from here (tests use a fake root).
    QString launchRoot;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createStrips();
    void createTopBand();
    void createMenu();
    void createTimers();
    QAction* addItem(QMenu* menu, Command command, const QString& caption, const QString& shortcut = {},
                     bool checkable = false);

    void sliderChange(int i);
    void readoutClick(int i);
    void iconPressed(int i, Qt::MouseButton button);
    void iconReleased(int i, Qt::MouseButton button);
    void repeatTick();
    void stepStrip(int i, int delta);
    void sliderGotFocus(int i);
    void sliderLostFocus(int i);
    void releaseSliderFocus(int strip);

    void controlPressed(int k);
    void controlReleased(int k);
    void highlightControl(int k);
    void clearHighlight();
    void titlePressed(Qt::MouseButton button);
    void titleReleased(Qt::MouseButton button);
    void backgroundPressed(Qt::MouseButton button);
    void backgroundReleased(Qt::MouseButton button);
    void startWindowDrag();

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
    void loadLanguage();
    void showLaunchers();
    LaunchTable launchTable() const;
    void DoChecks();
    void focusSettingsWindow();
    void moveWindowBy(int dx, int dy);
    int edgesAt(const QPoint& pos) const;

    AppState& m_app;
    MixerDevice* m_mixer;
    MixerSurface* m_surface = nullptr;
    TrayIcon* m_tray = nullptr;
    std::unique_ptr<ToolWindows> m_tools;
    std::array<QAction*, static_cast<int>(Command::Count)> m_actions{};
    int m_repeatStrip = 0;
    Qt::MouseButton m_repeatButton = Qt::NoButton;
    bool m_fromSettingsWindow = false;
    bool m_firstLayoutDone = false;
    bool m_closing = false;
    HelpChoice m_help;
    std::optional<QPoint> m_homePos; // where the window goes back to after the first activation
    // Moving or sizing by hand when no window manager does it.
    bool m_manualMove = false;
    Qt::Edges m_manualEdges;
    QPoint m_manualStart;
    QPoint m_pressGlobal; // where the last press on the background or the title bar happened
    QRect m_manualGeometry;
};
