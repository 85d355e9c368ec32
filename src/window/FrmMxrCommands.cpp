// FrmMxr: the menu commands and the level commands on the strips.
#include "core/AppState.h"
#include "core/ResetConfiguration.h"
#include "mixer/ValueScale.h"
#include "tools/FrmSettings.h"
#include "tools/ToolWindows.h"
#include "tools/logic/ProfileActions.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"
#include "window/MenuView.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/PicBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

using Handler = void (FrmMxr::*)();

struct CommandHandler
{
    Command command;
    Handler handler;
};

} // namespace

void FrmMxr::run(Command command)
{
    // The commands of the window itself; the tool windows, launchers and links are the extras.
    static const CommandHandler kHandlers[] = {
        {Command::AutoHide, &FrmMxr::autoHideCommand},
        {Command::AlwaysOnTop, &FrmMxr::alwaysOnTopCommand},
        {Command::SnapSlidersEvenly, &FrmMxr::snapSlidersEvenlyCommand},
        {Command::SingleSliderMode, &FrmMxr::singleSliderModeCommand},
        {Command::PointedSliders, &FrmMxr::pointedSlidersCommand},
        {Command::ShowGraduations, &FrmMxr::showGraduationsCommand},
        {Command::ShowSkin, &FrmMxr::showSkinCommand},
        {Command::ShowToolTips, &FrmMxr::showToolTipsCommand},
        {Command::ShowTB, &FrmMxr::showTrebBassCommand},
        {Command::ReverseLogicTrebBass, &FrmMxr::reverseLogicCommand},
        {Command::RestoreMixer, &FrmMxr::showMixer},
        {Command::HideMixer, &FrmMxr::hideMixer},
        {Command::Tiny, &FrmMxr::tinyCommand},
        {Command::SizeToWinAmp, &FrmMxr::sizeToWinAmpCommand},
        {Command::OnOff, &FrmMxr::onOffCommand},
        {Command::Mute, &FrmMxr::muteCommand},
        {Command::Quiet, &FrmMxr::quietCommand},
        {Command::ZeroAllSliders, &FrmMxr::zeroAllSlidersCommand},
        {Command::ResetDefault, &FrmMxr::resetCommand},
        {Command::ExitAndCloseSonabar, &FrmMxr::exitCommand},
        {Command::MediaKeys, &FrmMxr::mediaKeysCommand},
        {Command::ShowLevelChanges, &FrmMxr::showLevelChangesCommand},
        {Command::ApplicationIcons, &FrmMxr::applicationIconsCommand},
        {Command::ReverseTrayWheel, &FrmMxr::reverseTrayWheelCommand},
    };
    if (command == Command::CancelThisMenu)
        return;
    for (const CommandHandler& h : kHandlers) {
        if (h.command == command) {
            (this->*h.handler)();
            return;
        }
    }
    runExtraCommand(command);
}

void FrmMxr::DoChecks()
{
    m_tools->DoChecks();
}

void FrmMxr::focusSettingsWindow()
{
    if (!m_fromSettingsWindow)
        return;
    if (QWidget* w = m_tools->generalSettings()) {
        w->raise();
        w->activateWindow();
    }
}

void FrmMxr::toggleSetting(bool& setting, Command command)
{
    setting = !setting;
    m_menu->setChecked(command, setting);
}

void FrmMxr::snapSlidersEvenlyCommand()
{
    toggleSetting(m_app.settings.SpaceSlidersEvenly, Command::SnapSlidersEvenly);
    layoutPass();
    DoChecks();
}

void FrmMxr::pointedSlidersCommand()
{
    toggleSetting(m_app.settings.PointedSliders, Command::PointedSliders);
    for (MixerStrip* strip : m_strips)
        strip->setPointed(m_app.settings.PointedSliders);
    DoChecks();
}

void FrmMxr::showTrebBassCommand()
{
    Settings& s = m_app.settings;
    s.ShowTrebBass = !s.ShowTrebBass;
    mixer().reenableTrebBass();
    // Through the tick's own pass, so that lines that came or went since the last tick are taken in.
    runDiscovery();
    RebuildStrips();
    m_menu->setChecked(Command::ShowTB, s.ShowTrebBass);
    DoChecks();
    focusSettingsWindow();
}

void FrmMxr::reverseLogicCommand()
{
    toggleSetting(m_app.settings.ReverseTrebBassLogic, Command::ReverseLogicTrebBass);
    DoChecks();
}

void FrmMxr::showToolTipsCommand()
{
    toggleSetting(m_app.settings.ShowToolTips, Command::ShowToolTips);
    ApplyToolTips(m_app.settings.ShowToolTips);
    DoChecks();
}

void FrmMxr::showGraduationsCommand()
{
    Settings& s = m_app.settings;
    toggleSetting(s.ShowGraduations, Command::ShowGraduations);
    if (s.ShowGraduations) {
        s.ShowSkin = false;
        m_menu->setChecked(Command::ShowSkin, false);
        m_surface->setSkin(nullptr);
        layoutPass();
    } else {
        m_surface->clearDrawing();
    }
    DoChecks();
}

void FrmMxr::showSkinCommand()
{
    Settings& s = m_app.settings;
    s.ShowSkin = !s.ShowSkin;
    if (s.ShowSkin) {
        loadSkinFile();
        m_menu->setChecked(Command::ShowSkin, true);
        s.ShowGraduations = false;
        m_menu->setChecked(Command::ShowGraduations, false);
        m_surface->clearDrawing();
        m_surface->setSkin(&skin());
        layoutPass();
    } else {
        m_menu->setChecked(Command::ShowSkin, false);
        m_surface->setSkin(nullptr);
    }
    DoChecks();
}

void FrmMxr::autoHideCommand()
{
    toggleSetting(m_app.settings.AutoHide, Command::AutoHide);
    DoChecks();
    if (!m_app.settings.AutoHide) {
        showMixer();
        // The window manager activates the mixer once it is mapped, after the settings window's request.
        if (m_fromSettingsWindow)
            m_focusReturn.handOnTo(m_tools->generalSettings());
    }
    focusSettingsWindow();
}

void FrmMxr::alwaysOnTopCommand()
{
    toggleSetting(m_app.settings.AlwaysOnTop, Command::AlwaysOnTop);
    applyAlwaysOnTop();
    DoChecks();
    focusSettingsWindow();
}

void FrmMxr::applyAlwaysOnTop()
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_app.settings.AlwaysOnTop);
    if (!windowHandle()) {
        setWindowFlags(flags);
        return;
    }
    // Changed on the live window: setWindowFlags would hide and re-create it, and the deactivation that
    // causes would auto-hide the mixer.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
}

void FrmMxr::showMixer()
{
    show();
    raise();
    activateWindow();
    m_app.settings.MixerVisible = true;
    m_menu->setEnabled(Command::HideMixer, true);
    m_menu->setEnabled(Command::RestoreMixer, false);
    if (pollsMixer()) {
        m_tmrRefresh->stop();
        m_tmrRefresh->setInterval(600);
        m_tmrRefresh->start();
    }
}

void FrmMxr::hideMixer()
{
    hide();
    m_app.settings.MixerVisible = false;
    m_menu->setEnabled(Command::RestoreMixer, true);
    m_menu->setEnabled(Command::HideMixer, false);
}

void FrmMxr::showPopupMenu()
{
    m_menuView->menu()->popup(QCursor::pos());
}

void FrmMxr::readoutClick(int i)
{
    WriteMute(i, !m_strips[static_cast<std::size_t>(i)]->state().muted);
    speedUpRefresh();
}

void FrmMxr::muteCommand()
{
    readoutClick(0);
}

void FrmMxr::quietCommand()
{
    for (int i = 0; i <= std::min(mixer().sourceCount(), kStrips - 1); ++i)
        if (m_strips[static_cast<std::size_t>(i)]->state().level < ValueScale::kQuietPosition)
            setLevel(i, ValueScale::kQuietPosition);
}

void FrmMxr::zeroAllSlidersCommand()
{
    for (int i = 0; i <= std::min(mixer().sourceCount() + 2, kStrips - 1); ++i)
        setLevel(i, ValueScale::kTop);
}

void FrmMxr::onOffCommand()
{
    WriteOnOff(!m_onOffBox->isChecked());
}

void FrmMxr::specialPressed()
{
    focusSelectedSlider();
    speedUpRefresh();
    onOffCommand();
}

void FrmMxr::resetCommand()
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kResetPromptTitle),
                    QString::fromUtf8(kResetPromptText), QMessageBox::Yes | QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    m_app.ResetRequested = true;
    exitCommand();
}

void FrmMxr::applyProfileKey(int slot)
{
    if (!ApplyProfile(*this, slot))
        QApplication::beep();
}

// Device icons: a click on the selected strip's icon steps it one percent; holding repeats.
void FrmMxr::iconPressed(int i, Qt::MouseButton button)
{
    m_iconPressFlag = true;
    m_tmrRepeatDelay->start();
    m_repeatButton = button;
    m_repeatStrip = i;
}

void FrmMxr::stepStrip(int i, int delta)
{
    setLevel(i, m_strips[static_cast<std::size_t>(i)]->state().level + delta);
}

void FrmMxr::repeatTick()
{
    const int r = m_repeatStrip;
    if (r != m_app.settings.SelectedSlider)
        m_strips[static_cast<std::size_t>(r)]->focusSlider(Qt::OtherFocusReason);
    if (m_repeatButton == Qt::LeftButton)
        stepStrip(r, -ValueScale::kSmallChange);
    else if (m_repeatButton == Qt::RightButton)
        stepStrip(r, ValueScale::kSmallChange);
}

void FrmMxr::iconReleased(int i, Qt::MouseButton button)
{
    if (m_tmrRepeatDelay->isActive()) {
        m_tmrRepeatDelay->stop();
        m_tmrRepeat->stop();
    }
    if (i == m_app.settings.SelectedSlider) {
        if (button == Qt::LeftButton)
            stepStrip(i, -ValueScale::kSmallChange);
        else if (button == Qt::RightButton)
            stepStrip(i, ValueScale::kSmallChange);
    } else {
        m_strips[static_cast<std::size_t>(i)]->focusSlider(Qt::MouseFocusReason);
    }
}

void FrmMxr::sliderGotFocus(int i)
{
    // Focus given while the window was inactive arrives without a loss on the old slider.
    for (int k = 0; k < kStrips; ++k)
        m_strips[static_cast<std::size_t>(k)]->setFocusMarker(k == i);
    m_app.settings.SelectedSlider = static_cast<std::int16_t>(i);
    if (m_app.settings.SingleSliderMode)
        layoutPass();
}

void FrmMxr::sliderLostFocus(int i)
{
    m_strips[static_cast<std::size_t>(i)]->setFocusMarker(false);
}
