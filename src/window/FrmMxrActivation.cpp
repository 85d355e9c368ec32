// FrmMxr: the first activation, the activation handling, the tray icon, tool-tips and the unload.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "core/ResetConfiguration.h"
#include "core/Twips.h"
#include "tools/logic/ProfileActions.h"
#include "tools/ToolWindows.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"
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
    if (!FirstActivationDone)
        QTimer::singleShot(0, this, &FrmMxr::FirstActivation);
}

void FrmMxr::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !FirstActivationDone && isActiveWindow())
        FirstActivation();
}

void FrmMxr::moveOffScreen()
{
    m_homePos = pos();
    move(x() + qRound(kOffScreenTwips / twipsPerPixel()), y());
}

void FrmMxr::FirstActivation()
{
    if (FirstActivationDone)
        return;
    FirstActivationDone = true;
    Settings& s = m_app.settings;
    MixerDevice& m = mixer();

    // Activation handling first, then the tray, so activation is seen before any tray message.
    installEventFilter(this);
    m_tray->onShowMixer = [this] { showMixer(); };
    m_tray->onPopUpMenu = [this] { showPopupMenu(); };
    m_tray->AddTrayIcon(this, MnuPopUp);
    RefreshTrayIcon();
    // Without a notification area a window that starts hidden could never be brought back.
    if (!s.MixerVisible && !m_tray->systemTrayAvailable())
        s.MixerVisible = true;

    fileTests();

    action(Command::RestoreMixer)->setEnabled(!s.MixerVisible);
    action(Command::HideMixer)->setEnabled(s.MixerVisible);

    if (s.ShowGraduations) {
        action(Command::ShowGraduations)->setChecked(true);
        s.ShowSkin = false;
    }
    action(Command::SnapSlidersEvenly)->setChecked(s.SpaceSlidersEvenly);
    action(Command::AutoHide)->setChecked(s.AutoHide);
    if (s.AlwaysOnTop) {
        action(Command::AlwaysOnTop)->setChecked(true);
        applyAlwaysOnTop();
    }
    if (s.ShowSkin) {
        action(Command::ShowSkin)->setChecked(true);
        s.ShowGraduations = false;
        m_surface->setSkin(&PicSkin);
    }
    action(Command::PointedSliders)->setChecked(s.PointedSliders);
    action(Command::ReverseLogicTrebBass)->setChecked(s.ReverseTrebBassLogic);
    action(Command::ShowTB)->setChecked(s.ShowTrebBass);
    if (m.TrebBassAvailable) {
        action(Command::ShowTB)->setVisible(true);
        action(Command::ReverseLogicTrebBass)->setVisible(true);
    }
    if (s.TimedMuteActive || s.TimedUnmuteActive)
        action(Command::TimedMute)->setChecked(true);
    if (ChkOnOff->isEnabled()) {
        action(Command::OnOff)->setVisible(true);
        MnuOnOffSep->setVisible(true);
        PicSpecial->show();
    }

    m_app.texts = UiTexts{};
    loadLanguage();
    if (s.ShowToolTips) {
        action(Command::ShowToolTips)->setChecked(true);
        ApplyToolTips(true);
    }

    MnuAboutSonabar->setTitle(MnuAboutSonabar->title() + QStringLiteral(" %1.%2.%3")
                                                             .arg(SONABAR_VERSION_MAJOR)
                                                             .arg(SONABAR_VERSION_MINOR)
                                                             .arg(SONABAR_VERSION_PATCH));
    QAction* product = action(Command::Product);
    product->setText(product->text() + QLatin1Char(' ') + m.DeviceName + QStringLiteral("..."));
    product->setData(product->text());

    setBackgroundColor(s.BackColor);
    action(Command::BackColor)->setChecked(s.BackColor != Settings::kSystemButtonFace);

    for (int i = 0; i < kStrips; ++i) {
        ShpMute[i]->setGeometry(0, ShpMute[i]->y(), 21, ShpMute[i]->height());
        lblVol[i]->setGeometry(-1, lblVol[i]->y(), 22, lblVol[i]->height());
        PicGang[i]->resize(21, 10000);
        SldrVol[i]->setPageStep(6553);
        SldrVol[i]->setSingleStep(655);
        if (s.PointedSliders)
            SldrVol[i]->setTickPosition(QSlider::TicksLeft);
    }
    for (int i = 0; i <= m.SourceCount + 2; ++i)
        syncStrip(i, true);
    layoutPass();
    focusSelectedSlider();
    ApplyStartProfile(*this);
    if (!s.MixerVisible)
        hide();
    // Back by the offset; a window manager that kept the window on screen must not push it off.
    move(m_homePos ? *m_homePos : QPoint(x() - qRound(kOffScreenTwips / twipsPerPixel()), y()));
    if (m_app.SingleSliderAtStart)
        singleSliderModeCommand();
}

void FrmMxr::fileTests()
{
    showLaunchers();
    if (!m_app.folders.findDataFile(QStringLiteral("skin.bmp")).isEmpty())
        loadSkinFile();
    if (FileExists(m_app.ConfigPath))
        action(Command::ResetDefault)->setVisible(true);
}

bool FrmMxr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowActivate)
            windowActivated();
        else if (event->type() == QEvent::WindowDeactivate)
            windowDeactivated();
        return false;
    }
    if (qobject_cast<QMenu*>(watched)) {
        // The shortcut texts beside the items promise these keys while the menu is open; the key table
        // acts only for the shown mixer, not for the tray's menu of a hidden one.
        if (event->type() == QEvent::KeyRelease && isVisible())
            keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return false;
    }
    // A drag follows the mouse from where its button went down, not from where the pointer has got to
    // by the time the press is handled.
    if (event->type() == QEvent::MouseButtonPress)
        m_pressGlobal = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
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
    PicTitle->setColor(toQColor(SystemColor::ActiveCaption));
    m_app.settings.MixerVisible = true;
    action(Command::RestoreMixer)->setEnabled(false);
    action(Command::HideMixer)->setEnabled(true);
}

void FrmMxr::windowDeactivated()
{
    PicTitle->setColor(toQColor(SystemColor::InactiveCaption));
    if (m_app.settings.AutoHide) {
        hide();
        m_app.settings.MixerVisible = false;
        action(Command::HideMixer)->setEnabled(false);
        action(Command::RestoreMixer)->setEnabled(true);
    }
}

void FrmMxr::RefreshTrayIcon()
{
    const bool muted = mixer().ChannelTable[0].MuteValue != 0;
    setWindowIcon(TrayIconRes[muted ? 1 : 0]);
    m_tray->RemoveTrayIcon();
    m_tray->AddTrayIcon(this, MnuPopUp);
    if (m_app.settings.ShowToolTips)
        m_tray->SetTrayTip(m_app.texts.ProductText);
}

void FrmMxr::ApplyToolTips(bool on)
{
    applyStripToolTips(on);
    const UiTexts& t = m_app.texts;
    PicControl[0]->setToolTip(on ? t.MixerMenuText : QString());
    PicControl[1]->setToolTip(on ? t.HideMixerText : QString());
    PicTitle->setToolTip(on ? t.MoveText : QString());
    PicSpecial->setToolTip(on ? t.AdvancedControlText : QString());
    RefreshTrayIcon();
}

void FrmMxr::applyStripToolTips(bool on)
{
    const UiTexts& t = m_app.texts;
    const int last = std::min(mixer().SourceCount + 2, kStrips - 1);
    for (int i = 0; i <= last; ++i) {
        if (on) {
            const QString name = LblName[i]->text();
            ImgIcon[i]->setToolTip(name);
            SldrVol[i]->setToolTip(name);
            QString readout = name + QLatin1Char(' ') + t.ReadoutText;
            if (ShpMute[i]->isVisibleTo(PicGang[i]))
                readout += QLatin1Char('/') + t.MuteText;
            lblVol[i]->setToolTip(readout);
        } else {
            ImgIcon[i]->setToolTip(QString());
            SldrVol[i]->setToolTip(QString());
            lblVol[i]->setToolTip(QString());
        }
    }
}

void FrmMxr::exitCommand()
{
    TmrRapid->stop();
    TmrRefresh->stop();
    TmrRepeatDelay->stop();
    TmrRepeat->stop();
    TmrLightsOut->stop();
    TmrAutoMute->stop();
    TmrKillMe->start();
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
    TmrKillMe->stop();
    m_tools->closeAll();
    m_app.settings.SaveMarker = true;
    if (m_app.ResetRequested) {
        resetConfiguration(m_app.ConfigPath);
    } else {
        const double tpp = twipsPerPixel();
        const WindowTwips geometry{static_cast<float>(x() * tpp), static_cast<float>(y() * tpp),
                                   static_cast<float>(width() * tpp), static_cast<float>(height() * tpp)};
        SaveConfiguration(m_app.ConfigPath, m_app.settings, geometry);
    }
    mixer().close();
    m_tray->RemoveTrayIcon();
    hide();
    if (onUnloaded)
        onUnloaded();
}
