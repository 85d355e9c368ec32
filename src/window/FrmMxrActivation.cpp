// FrmMxr: the first activation, the activation handling, the tray icon, tool-tips and the unload.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "core/ExtraConfigFile.h"
#include "core/ResetConfiguration.h"
#include "core/Twips.h"
#include "tools/ToolWindows.h"
#include "tools/logic/ProfileActions.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"
#include "window/MenuView.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/SystemColors.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

void FrmMxr::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window manager with focus-stealing prevention (or none at all) may never activate a new
    // window: the first activation must not wait for it.
    if (!m_firstActivationDone)
        QTimer::singleShot(0, this, &FrmMxr::FirstActivation);
}

void FrmMxr::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !m_firstActivationDone && isActiveWindow())
        FirstActivation();
}

void FrmMxr::moveOffScreen()
{
    m_homePos = pos();
    move(x() + qRound(kOffScreenTwips / twipsPerPixel()), y());
}

void FrmMxr::FirstActivation()
{
    if (m_firstActivationDone)
        return;
    m_firstActivationDone = true;
    hookActivationAndTray();
    fileTests();
    applySettingsToMenus();
    applyDesktopSettings();
    prepareStrips();
    applyTexts();
    layoutPass();
    focusSelectedSlider();
    Settings& s = m_app.settings;
    m_app.profileLines = LoadProfileLineNames(profileLinesPath());
    ApplyStartProfile(*this);
    if (!s.MixerVisible)
        hide();
    // Back by the offset; a window manager that kept the window on screen must not push it off.
    move(m_homePos ? *m_homePos : QPoint(x() - qRound(kOffScreenTwips / twipsPerPixel()), y()));
    if (m_app.SingleSliderAtStart)
        singleSliderModeCommand();
    armTimedMute(false);
}

QString FrmMxr::profileLinesPath() const
{
    return m_app.folders.dataFolder() + QLatin1Char('/') + QLatin1String(kProfileLineNamesFile);
}

void FrmMxr::hookActivationAndTray()
{
    // Activation handling first, then the tray, so activation is seen before any tray message.
    installEventFilter(this);
    m_tray->onShowMixer = [this] { showMixer(); };
    m_tray->onPopUpMenu = [this](QPoint at) { showPopupMenu(at); };
    m_tray->onToggleMute = [this] { toggleMasterMute(); };
    m_tray->onStepLevel = [this](int percent) { stepMasterLevel(percent); };
    m_tray->wheelReversed = [this] { return m_app.extras.ReverseTrayWheel; };
    m_tray->setMenuSource(m_menu);
    m_tray->AddTrayIcon(this, m_menuView->menu());
    RefreshTrayIcon();
    // Without a notification area a window that starts hidden could never be brought back.
    Settings& s = m_app.settings;
    if (!s.MixerVisible && !m_tray->systemTrayAvailable())
        s.MixerVisible = true;
}

void FrmMxr::applySettingsToMenus()
{
    Settings& s = m_app.settings;
    m_menu->setEnabled(Command::RestoreMixer, !s.MixerVisible);
    m_menu->setEnabled(Command::HideMixer, s.MixerVisible);
    if (s.ShowGraduations) {
        m_menu->setChecked(Command::ShowGraduations, true);
        s.ShowSkin = false;
    }
    m_menu->setChecked(Command::SnapSlidersEvenly, s.SpaceSlidersEvenly);
    m_menu->setChecked(Command::AutoHide, s.AutoHide);
    if (s.AlwaysOnTop) {
        m_menu->setChecked(Command::AlwaysOnTop, true);
        applyAlwaysOnTop();
    }
    if (s.ShowSkin) {
        m_menu->setChecked(Command::ShowSkin, true);
        s.ShowGraduations = false;
        m_surface->setSkin(&skin());
    }
    m_menu->setChecked(Command::PointedSliders, s.PointedSliders);
    m_menu->setChecked(Command::ReverseLogicTrebBass, s.ReverseTrebBassLogic);
    m_menu->setChecked(Command::ShowTB, s.ShowTrebBass);
    if (mixer().trebBassAvailable()) {
        m_menu->setVisible(Command::ShowTB, true);
        m_menu->setVisible(Command::ReverseLogicTrebBass, true);
    }
    if (s.TimedMuteActive || s.TimedUnmuteActive)
        m_menu->setChecked(Command::TimedMute, true);
    m_onOffBox->setEnabled(mixer().discovery().onOffEnabled);
    if (m_onOffBox->isEnabled()) {
        m_menu->setVisible(Command::OnOff, true);
        m_menu->setOnOffSeparatorVisible(true);
        m_special->show();
    }
}

void FrmMxr::applyTexts()
{
    Settings& s = m_app.settings;
    m_app.texts = UiTexts{};
    loadLanguage();
    if (s.ShowToolTips) {
        m_menu->setChecked(Command::ShowToolTips, true);
        ApplyToolTips(true);
    }
    m_menu->setSubmenuTitle(Submenu::AboutSonabar,
                            m_menu->submenuTitle(Submenu::AboutSonabar) + QStringLiteral(" %1.%2.%3")
                                                                              .arg(SONABAR_VERSION_MAJOR)
                                                                              .arg(SONABAR_VERSION_MINOR)
                                                                              .arg(SONABAR_VERSION_PATCH));
    m_menu->setCaption(Command::Product, m_menu->caption(Command::Product) + QLatin1Char(' ') +
                                             QString::fromStdString(mixer().deviceName()) +
                                             QStringLiteral("..."));
    setBackgroundColor(s.BackColor);
    m_menu->setChecked(Command::BackColor, s.BackColor != Settings::kSystemButtonFace);
}

void FrmMxr::prepareStrips()
{
    for (MixerStrip* strip : m_strips) {
        MuteMarker* marker = strip->muteMarker();
        marker->setGeometry(0, marker->y(), 21, marker->height());
        ReadoutLabel* readout = strip->readout();
        readout->setGeometry(-1, readout->y(), 22, readout->height());
        strip->resize(21, 10000);
        if (m_app.settings.PointedSliders)
            strip->setPointed(true);
    }
    syncStrips();
}

void FrmMxr::fileTests()
{
    showLaunchers();
    if (!m_app.folders.findDataFile(QStringLiteral("skin.bmp")).isEmpty())
        loadSkinFile();
    if (FileExists(m_app.ConfigPath) || FileExists(m_app.ExtraConfigPath))
        m_menu->setVisible(Command::ResetDefault, true);
}

bool FrmMxr::eventFilter(QObject* watched, QEvent* event)
{
    // Every key press on the way to a control or an open menu: its release acts with these modifiers.
    if (event->type() == QEvent::KeyPress)
        m_keyChords.press(*static_cast<QKeyEvent*>(event));
    if (watched == this) {
        if (event->type() == QEvent::WindowActivate)
            windowActivated();
        else if (event->type() == QEvent::WindowDeactivate)
            windowDeactivated();
        return false;
    }
    if (qobject_cast<QMenu*>(watched)) {
        // The shortcut texts beside the items promise these keys while the menu is open; the key table
        // decides whether the mixer is the window they are for.
        if (event->type() == QEvent::KeyRelease)
            keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return false;
    }
    // A drag follows the mouse from where its button went down, not from where the pointer has got to
    // by the time the press is handled.
    if (event->type() == QEvent::MouseButtonPress)
        m_pressGlobal = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    else if (event->type() == QEvent::MouseMove)
        dragStarted(*static_cast<QMouseEvent*>(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        m_dragStart.release();
    // Key preview: the window's key table sees every key release, whichever slider has the focus.
    if (event->type() == QEvent::KeyRelease) {
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMxr::windowActivated()
{
    // An activation queued before the window was hidden (the first activation may hide it) arrives late.
    if (isHidden())
        return;
    m_title->setColor(toQColor(SystemColor::ActiveCaption));
    m_app.settings.MixerVisible = true;
    m_menu->setEnabled(Command::RestoreMixer, false);
    m_menu->setEnabled(Command::HideMixer, true);
}

void FrmMxr::windowDeactivated()
{
    m_title->setColor(toQColor(SystemColor::InactiveCaption));
    if (m_app.settings.AutoHide) {
        hide();
        m_app.settings.MixerVisible = false;
        m_menu->setEnabled(Command::HideMixer, false);
        m_menu->setEnabled(Command::RestoreMixer, true);
    }
}

void FrmMxr::RefreshTrayIcon()
{
    const bool muted = mixer().row(0).MuteValue != 0;
    setWindowIcon(m_trayIcons[muted ? 1 : 0]);
    m_tray->RemoveTrayIcon();
    m_tray->AddTrayIcon(this, m_menuView->menu());
    if (m_app.settings.ShowToolTips)
        m_tray->SetTrayTip(m_app.texts.ProductText);
}

void FrmMxr::ApplyToolTips(bool on)
{
    applyStripToolTips(on);
    const UiTexts& t = m_app.texts;
    m_controls[0]->setToolTip(on ? t.MixerMenuText : QString());
    m_controls[1]->setToolTip(on ? t.HideMixerText : QString());
    m_title->setToolTip(on ? t.MoveText : QString());
    m_special->setToolTip(on ? t.AdvancedControlText : QString());
    RefreshTrayIcon();
}

void FrmMxr::applyStripToolTips(bool on)
{
    const UiTexts& t = m_app.texts;
    const int last = std::min(mixer().sourceCount() + 2, kStrips - 1);
    for (int i = 0; i <= last; ++i)
        m_strips[static_cast<std::size_t>(i)]->setToolTips(on, t.ReadoutText, t.MuteText);
}

void FrmMxr::exitCommand()
{
    m_stopped = true;
    m_tmrRapid->stop();
    m_tmrRefresh->stop();
    m_tmrRepeatDelay->stop();
    m_tmrRepeat->stop();
    m_tmrLightsOut->stop();
    m_tmrAutoMute->stop();
    m_tmrKillMe->start();
}

// A close request from the desktop (ALT+F4 in most window managers) is an unload like any other.
void FrmMxr::closeEvent(QCloseEvent* event)
{
    unloadWindow();
    QWidget::closeEvent(event);
}

void FrmMxr::unloadWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    m_stopped = true;
    m_tmrKillMe->stop();
    m_tools->closeAll();
    m_app.settings.SaveMarker = true;
    if (m_app.ResetRequested) {
        resetConfiguration(m_app.ConfigPath);
        resetConfiguration(m_app.ExtraConfigPath);
        resetConfiguration(profileLinesPath());
    } else {
        const double tpp = twipsPerPixel();
        const WindowTwips geometry{static_cast<float>(x() * tpp), static_cast<float>(y() * tpp),
                                   static_cast<float>(width() * tpp), static_cast<float>(height() * tpp)};
        SaveConfiguration(m_app.ConfigPath, m_app.settings, geometry);
        SaveExtraSettings(m_app.ExtraConfigPath, m_app.extras);
        SaveProfileLineNames(profileLinesPath(), m_app.profileLines);
    }
    mixer().close();
    m_mediaKeys->setEnabled(false);
    m_tray->RemoveTrayIcon();
    hide();
    if (onUnloaded)
        onUnloaded();
}
