// FrmMxr: the first activation, the activation handling, the tray icon, tool-tips and the unload.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "core/ExtraConfigFile.h"
#include "core/ResetConfiguration.h"
#include "core/Twips.h"
#include "tools/ToolWindows.h"
#include "tray/MediaKeys.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"
#include "window/MenuView.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/SystemColors.h"
#ifdef Q_OS_WIN
#include "window/win/WindowManagerHandover.h"
#endif

#include <QAction>
#include <QApplication>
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
    m_startupSizes.passed(size());
    // A window manager with focus-stealing prevention (or none at all) may never activate a new
    // window: the first activation must not wait for it.
    if (!m_firstActivationDone)
        QTimer::singleShot(0, this, &FrmMxr::FirstActivation);
    else if (!std::exchange(m_shownOnce, true))
        focusSelectedSlider(); // built before it was shown: the selected slider has the keyboard at once
}

void FrmMxr::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !m_firstActivationDone && isActiveWindow())
        FirstActivation();
}

void FrmMxr::showOffScreenFirst()
{
    constexpr int kOffScreenTwips = 100000;
    m_homePos = pos();
    move(x() + qRound(kOffScreenTwips / twipsPerPixel()), y());
}

void FrmMxr::FirstActivation()
{
    m_session.start();
}

void FrmMxr::startingUp()
{
    m_firstActivationDone = true;
    // Activation handling first, then the tray, so activation is seen before any tray message.
    installEventFilter(this);
    m_tray->onShowMixer = [this] { m_session.showMixer(); };
    m_tray->onPopUpMenu = [this](QPoint at) { showPopupMenu(at); };
    m_tray->onToggleMute = [this] { m_session.toggleMasterMute(); };
    m_tray->onStepLevel = [this](int percent) { m_session.stepMasterLevel(percent); };
    m_tray->wheelReversed = [this] { return m_app.extras.ReverseTrayWheel; };
    // The menu a host draws itself is the session's, as our own QMenu is.
    m_tray->setMenuSource(&m_session.menu());
    // The bus tells a moment later whether there is a tray after all.
    m_tray->onSettled = [this] {
        if (!m_app.settings.MixerVisible && !m_tray->systemTrayAvailable())
            m_session.showMixer();
    };
    m_tray->AddTrayIcon(this, m_menuView->menu());
    RefreshTrayIcon();
    // Without a notification area a window that starts hidden could never be brought back.
    Settings& s = m_app.settings;
    if (!s.MixerVisible && !m_tray->systemTrayAvailable())
        s.MixerVisible = true;
    prepareStrips();
}

// The settings, texts and strips are in the session: their effect on the window.
void FrmMxr::settingsReady()
{
    const Settings& s = m_app.settings;
    if (s.AlwaysOnTop)
        applyAlwaysOnTop();
    if (s.ShowSkin)
        m_surface->setSkin(&skin());
    applySpecialControl();
    masterMarksChanged();
    if (s.ShowToolTips)
        applyToolTips(true);
    layoutPass();
    focusSelectedSlider();
}

void FrmMxr::startedUp()
{
    if (!m_app.settings.MixerVisible)
        hide();
    if (m_homePos) {
#ifdef Q_OS_WIN
        // Placed with activation while still off-screen (so unmapped), Wine maps it at home for the
        // window manager, whatever it has made active meanwhile.
        if (isVisible())
            WindowManagerHandover::activatingPlacement(*this);
#endif
        move(*std::exchange(m_homePos, std::nullopt));
    }
    if (m_app.SingleSliderAtStart)
        singleSliderModeCommand();
    m_startupSizes.finish(size());
    QTimer::singleShot(kLateAnswersMs, this, [this] { m_startupSizes.expire(); });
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
    m_session.setMixerVisible(true);
}

void FrmMxr::windowDeactivated()
{
    m_title->setColor(toQColor(SystemColor::InactiveCaption));
    if (m_app.settings.AutoHide) {
        hide();
        m_session.setMixerVisible(false);
    }
}

// The master's mute (the tray icon) and the special control as the session has them.
void FrmMxr::masterMarksChanged()
{
    const bool on = m_session.onOff();
    m_onOffBox->setChecked(on);
    m_special->setColor(on ? QColor(0, 255, 0) : QColor(255, 0, 0));
    const int muted = m_session.lastMasterMute().value_or(0) != 0 ? 1 : 0;
    if (std::exchange(m_trayMuted, muted) != muted)
        RefreshTrayIcon();
}

void FrmMxr::RefreshTrayIcon()
{
    const bool muted = m_session.lastMasterMute().value_or(0) != 0;
    setWindowIcon(MicrophoneMark::marked(m_trayIcons[muted ? 1 : 0], m_trayMicrophone));
    m_tray->RemoveTrayIcon();
    m_tray->AddTrayIcon(this, m_menuView->menu());
    if (m_app.settings.ShowToolTips)
        m_tray->SetTrayTip(trayTip());
}

void FrmMxr::languageLoaded()
{
    if (m_app.settings.ShowToolTips)
        applyToolTips(true);
    QApplication::beep();
}

void FrmMxr::applyToolTips(bool on)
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
    const int last = std::min(m_session.sourceCount() + 2, kStrips - 1);
    for (int i = 0; i <= last; ++i)
        m_strips[static_cast<std::size_t>(i)]->setToolTips(on, t.ReadoutText, t.MuteText);
    m_inputStrip->setToolTips(on, t.ReadoutText, t.MuteText);
}

// A close request from the desktop (ALT+F4 in most window managers) is an unload like any other.
void FrmMxr::closeEvent(QCloseEvent* event)
{
    m_session.unload();
    QWidget::closeEvent(event);
}

void FrmMxr::closed()
{
    m_tmrRepeatDelay->stop();
    m_tmrRepeat->stop();
    m_tmrLightsOut->stop();
    m_mediaKeys->setEnabled(false);
    m_tray->RemoveTrayIcon();
    hide();
}
