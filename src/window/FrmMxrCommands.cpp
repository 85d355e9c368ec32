// FrmMxr: the commands about the window's look, size and place, and what the session asks of it.
#include "core/AppState.h"
#include "core/ResetConfiguration.h"
#include "core/Twips.h"
#include "tools/FrmSettings.h"
#include "tools/ToolWindows.h"
#include "window/FrmMxr.h"
#include "window/MenuView.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/SystemColors.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

void FrmMxr::runViewCommand(Command command)
{
    using Handler = void (FrmMxr::*)();
    struct CommandHandler
    {
        Command command;
        Handler handler;
    };
    static const CommandHandler kHandlers[] = {
        {Command::AutoHide, &FrmMxr::autoHideCommand},
        {Command::AlwaysOnTop, &FrmMxr::alwaysOnTopCommand},
        {Command::SnapSlidersEvenly, &FrmMxr::snapSlidersEvenlyCommand},
        {Command::SingleSliderMode, &FrmMxr::singleSliderModeCommand},
        {Command::PointedSliders, &FrmMxr::pointedSlidersCommand},
        {Command::ShowGraduations, &FrmMxr::showGraduationsCommand},
        {Command::ShowSkin, &FrmMxr::showSkinCommand},
        {Command::ShowToolTips, &FrmMxr::showToolTipsCommand},
        {Command::Tiny, &FrmMxr::tinyCommand},
        {Command::SizeToWinAmp, &FrmMxr::sizeToWinAmpCommand},
    };
    for (const CommandHandler& h : kHandlers) {
        if (h.command == command) {
            (this->*h.handler)();
            return;
        }
    }
}

void FrmMxr::settingsChanged()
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
    m_session.menu().setChecked(command, setting);
}

void FrmMxr::snapSlidersEvenlyCommand()
{
    toggleSetting(m_app.settings.SpaceSlidersEvenly, Command::SnapSlidersEvenly);
    layoutPass();
    settingsChanged();
}

void FrmMxr::pointedSlidersCommand()
{
    toggleSetting(m_app.settings.PointedSliders, Command::PointedSliders);
    for (MixerStrip* strip : m_strips)
        strip->setPointed(m_app.settings.PointedSliders);
    settingsChanged();
}

void FrmMxr::showToolTipsCommand()
{
    toggleSetting(m_app.settings.ShowToolTips, Command::ShowToolTips);
    applyToolTips(m_app.settings.ShowToolTips);
    settingsChanged();
}

void FrmMxr::showGraduationsCommand()
{
    Settings& s = m_app.settings;
    toggleSetting(s.ShowGraduations, Command::ShowGraduations);
    if (s.ShowGraduations) {
        s.ShowSkin = false;
        m_session.menu().setChecked(Command::ShowSkin, false);
        m_surface->setSkin(nullptr);
        layoutPass();
    } else {
        m_surface->clearDrawing();
    }
    settingsChanged();
}

void FrmMxr::showSkinCommand()
{
    Settings& s = m_app.settings;
    s.ShowSkin = !s.ShowSkin;
    if (s.ShowSkin) {
        loadSkinFile();
        m_session.menu().setChecked(Command::ShowSkin, true);
        s.ShowGraduations = false;
        m_session.menu().setChecked(Command::ShowGraduations, false);
        m_surface->clearDrawing();
        m_surface->setSkin(&skin());
        layoutPass();
    } else {
        m_session.menu().setChecked(Command::ShowSkin, false);
        m_surface->setSkin(nullptr);
    }
    settingsChanged();
}

void FrmMxr::autoHideCommand()
{
    toggleSetting(m_app.settings.AutoHide, Command::AutoHide);
    settingsChanged();
    if (!m_app.settings.AutoHide) {
        m_session.showMixer();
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
    settingsChanged();
    focusSettingsWindow();
}

void FrmMxr::applyAlwaysOnTop()
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_app.settings.AlwaysOnTop);
    m_tools->applyAlwaysOnTop();
    if (!windowHandle()) {
        setWindowFlags(flags);
        return;
    }
    // Changed on the live window: setWindowFlags would hide and re-create it, and the deactivation that
    // causes would auto-hide the mixer.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
}

bool FrmMxr::windowShown() const
{
    return isVisible();
}

void FrmMxr::showWindow()
{
    show();
    raise();
    activateWindow();
}

void FrmMxr::hideWindow()
{
    hide();
}

void FrmMxr::showPopupMenu()
{
    m_menuView->menu()->popup(QCursor::pos());
}

void FrmMxr::showPopupMenu(QPoint at)
{
    // On Wayland a menu can only be a pop-up of a shown window of ours, opened from the user's own input
    // to it. Asked for from outside (a host's ContextMenu) while the mixer is hidden there is neither,
    // and the menu would become a window of its own (tiled full-screen on sway): the mixer shows
    // instead, its menu a click away.
    if (!isVisible() && QGuiApplication::platformName() == QLatin1String("wayland")) {
        m_session.showMixer();
        return;
    }
    m_menuView->menu()->popup(at);
}

void FrmMxr::beep()
{
    QApplication::beep();
}

bool FrmMxr::confirmReset()
{
    // The mixer's own: above it, also when it is always on top.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kResetPromptTitle),
                    QString::fromUtf8(kResetPromptText), QMessageBox::Yes | QMessageBox::No, this);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, m_app.settings.AlwaysOnTop);
    return box.exec() == QMessageBox::Yes;
}

void FrmMxr::showDeviceName(const QString& name)
{
    auto* box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Sonabar"), name, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("MsgDeviceName"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void FrmMxr::openTool(Command command)
{
    switch (command) {
    case Command::GSToolWin:
        m_tools->openGeneralSettings();
        break;
    case Command::TimedMute:
        m_tools->openTimedMute();
        break;
    case Command::BackColor:
        m_tools->openBackColor();
        break;
    case Command::AudioProfiles:
        m_tools->openAudioProfiles();
        break;
    case Command::ControlKeysInfo:
        m_tools->openControlKeysInfo();
        break;
    default:
        break;
    }
}

void FrmMxr::setBackgroundColor(std::int32_t color)
{
    m_surface->setBackground(toQColor(color));
}

WindowTwips FrmMxr::windowTwips() const
{
    const double tpp = twipsPerPixel();
    return {static_cast<float>(x() * tpp), static_cast<float>(y() * tpp), static_cast<float>(width() * tpp),
            static_cast<float>(height() * tpp)};
}

void FrmMxr::closeTools()
{
    m_tools->closeAll();
}
