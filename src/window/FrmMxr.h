#pragma once
// The main mixer window: nineteen strips (master, up to 16 sources, treble, bass), the top band and the
// pop-up menu. It is a view of the mixer session: it shows the strips' states the session holds, lays
// them out and paints, and turns the user's input into the session's commands.

#include "core/KeyChords.h"
#include "session/MixerSession.h"
#include "session/MixerView.h"
#include "tray/LevelNotifier.h"
#include "tray/MicrophoneMark.h"
#include "window/AppIconCache.h"
#include "window/DeviceIcons.h"
#include "window/DragStart.h"
#include "window/FocusReturn.h"
#include "window/StartupSizes.h"

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

struct AppState;
namespace StripLayout {
struct LayoutResult;
}
class LevelDisplay;
class MediaKeys;
class MenuView;
class MixerStrip;
class MixerSurface;
class PicBox;
class QAction;
class QMenu;
class QStyle;
class QCheckBox;
class QTimer;
class ToolWindows;
class TrayIcon;

class FrmMxr : public QWidget, public MixerView
{
    Q_OBJECT
public:
    static constexpr int kStrips = MixerDevice::kStrips;
    static constexpr int kBorder = 3;           // our own sizing frame, pixels on each side
    static constexpr int kInputStrip = kStrips; // the input's strip: its parts' object names end in it
    // A window manager answers the sizes start-up passes through well within this; after a late answer
    // the settled size is asked for again this much later.
    static constexpr int kLateAnswersMs = 3000;
    static constexpr int kAskAgainMs = 100;

    explicit FrmMxr(MixerSession& session, QWidget* parent = nullptr);
    ~FrmMxr() override;

    MixerSession& session() { return m_session; }
    AppState& app() { return m_session.app(); }
    TrayIcon* tray() const { return m_tray; }
    ToolWindows& tools() const { return *m_tools; }
    MixerSurface* surface() const { return m_surface; }
    QAction* action(Command command) const;
    MixerStrip* inputStrip() const { return m_inputStrip; }
    // A stream strip's menu of outputs, while it is open.
    QMenu* playOnMenu() const;

    // Start-up: the session's first activation, which this window's first activation (or its first
    // showing) runs.
    void FirstActivation();
    // Under Wine: placed far to the right (Wine maps nothing there) until its first activation has
    // built it, then handed to the window manager with an activating placement and mapped at its
    // place. Windows itself needs neither.
    void showOffScreenFirst();
    void showPopupMenu(QPoint at);
    void showPopupMenu() override; // at the mouse

    void layoutPass();
    int clientWidth() const;
    int clientHeight() const;
    bool ShowingGraduationMarks() const;
    // Shows the master's level and mute on the screen when the mixer is hidden (unless the user turned
    // that off); runs after each master command of the session.
    void showLevelChange();
    // The master's level beneath the tray icon's tip.
    void showTrayLevel();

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

    // MixerView
    void startingUp() override;
    void settingsReady() override;
    void startedUp() override;
    void runViewCommand(Command command) override;
    void openTool(Command command) override;
    void settingsChanged() override;
    void focusSettingsWindow() override;
    bool confirmReset() override;
    void showDeviceName(const QString& name) override;
    void beep() override;
    bool windowShown() const override;
    void showWindow() override;
    void hideWindow() override;
    void focusSelectedSlider() override;
    bool selectedSliderFocusable() const;
    void stripsChanged(bool rebuilt) override;
    void masterMarksChanged() override;
    void languageLoaded() override;
    void setBackgroundColor(std::int32_t color) override;
    void relayoutAndPaint() override;
    void setFromSettingsWindow(bool on) override { m_fromSettingsWindow = on; }
    QWidget* mainWindow() override { return this; }
    WindowTwips windowTwips() const override;
    void closeTools() override;
    void closed() override;

    // Construction.
    void loadPictures();
    void createStrips();
    void connectStrip(MixerStrip* strip);
    void createTopBand();
    void createTopBandButton(int k);
    void createMenu();
    void createTimers();
    void connectSession();

    // Strips as the session holds them.
    void showStrips();
    void prepareStrips();
    void applyToolTips(bool on);
    void applySpecialControl();
    void applyStripToolTips(bool on);
    void RefreshTrayIcon();
    LevelShown masterLevel() const;
    QPixmap appIconOf(int i) const;
    void lookUpAppIcons();

    // The input's strip, the tray's microphone mark and a stream's outputs (FrmMxrInput.cpp).
    void createInputStrip(QStyle* sliderStyle, const QFont& readoutFont);
    bool inputStripShown() const;
    void showInputStrip();
    void placeInputStrip(const StripLayout::LayoutResult& r);
    void microphoneMarkChanged();
    QString trayTip() const;
    bool hasPlayOnMenu(int strip) const;
    void showPlayOnMenu(int strip, QPoint at);
    bool playOnKey(QKeyEvent& event); // the menu key on a stream strip: true when it opened the menu

    // Input on the strips.
    void levelByUser(int i, int position);
    void iconPressed(int i, Qt::MouseButton button);
    void iconReleased(int i, Qt::MouseButton button);
    void repeatTick();
    void stepStrip(int i, int delta);
    void sliderGotFocus(int i, Qt::FocusReason reason);
    void sliderLostFocus(int i);
    void specialPressed();

    // Layout and the view commands.
    void ShowSelectedStripOnly();
    void setOuterWidth(int width);
    void setOuterHeight(int height);
    void selectorClick(int k);
    void placeStrips(const StripLayout::LayoutResult& r);
    // A placed strip's slider, mute marker and readout after the layout's heights.
    static void placeStripParts(MixerStrip& strip, const StripLayout::LayoutResult& r);
    void drawGraduations(const StripLayout::LayoutResult& r);
    void toggleSetting(bool& setting, Command command);
    void singleSliderModeCommand();
    void snapSlidersEvenlyCommand();
    void tinyCommand();
    void sizeToWinAmpCommand();
    void showGraduationsCommand();
    void pointedSlidersCommand();
    void showSkinCommand();
    void showToolTipsCommand();
    void autoHideCommand();
    void alwaysOnTopCommand();
    void applyAlwaysOnTop();
    void loadSkinFile();
    QImage& skin(); // PicSkin: skin.bmp when it was read, else the built-in one

    // Top band, background, frame and keys.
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
    void moveWindowBy(int dx, int dy);
    int edgesAt(const QPoint& pos) const;

    MixerSession& m_session;
    AppState& m_app;
    MixerSurface* m_surface = nullptr;
    TrayIcon* m_tray = nullptr;
    std::unique_ptr<ToolWindows> m_tools;
    MenuView* m_menuView = nullptr;

    std::array<MixerStrip*, kStrips> m_strips{};
    MixerStrip* m_inputStrip = nullptr;
    QPointer<QMenu> m_playOnMenu;
    MicrophoneMark::State m_trayMicrophone = MicrophoneMark::State::None; // what the tray icon shows
    DeviceIcons m_deviceIcons;
    std::array<QIcon, 2> m_trayIcons;     // sounding, master muted
    QImage m_skin;                        // PicSkin: the built-in skin is read when first shown
    std::array<PicBox*, 2> m_controls{};  // PicControl0 menu button, PicControl1 hide button
    PicBox* m_title = nullptr;            // PicTitle
    std::array<PicBox*, 2> m_selectors{}; // Selector0 back, Selector1 forward
    PicBox* m_special = nullptr;          // PicSpecial
    QCheckBox* m_onOffBox = nullptr;      // ChkOnOff: the special control's state as the session has it

    QTimer* m_tmrLightsOut = nullptr;
    QTimer* m_tmrRepeatDelay = nullptr;
    QTimer* m_tmrRepeat = nullptr;

    MediaKeys* m_mediaKeys = nullptr;
    LevelDisplay* m_levelDisplay = nullptr;
    mutable AppIconCache m_appIcons;

    bool m_firstActivationDone = false;
    int m_trayMuted = 0;            // the master mute the tray icon shows
    bool m_iconPressFlag = false;   // IconPressFlag
    int m_frameWidth = 2 * kBorder; // FrameWidth
    int m_repeatStrip = 0;
    Qt::MouseButton m_repeatButton = Qt::NoButton;
    bool m_fromSettingsWindow = false;
    bool m_shownOnce = false;
    std::optional<QPoint> m_homePos; // where an off-screen first map goes back to
    // The programs' icons are looked up (reading the icon theme) once the window has been painted:
    // until then the strips show the device icons.
    bool m_appIconsLooked = false;
    QString m_iconTheme; // the theme the looked-up icons came from
    // Moving or sizing by hand when no window manager does it.
    bool m_manualMove = false;
    Qt::Edges m_manualEdges;
    QPoint m_manualStart;
    QPoint m_pressGlobal; // where the last press on the background or the title bar happened
    DragStart m_dragStart;
    StartupSizes m_startupSizes;
    FocusReturn m_focusReturn{*this}; // the settings window again, once a shown mixer is active
    QRect m_manualGeometry;
    KeyChords m_keyChords; // the modifiers each key went down with, for its release
};
