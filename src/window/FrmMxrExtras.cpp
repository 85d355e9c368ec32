// FrmMxr: the key table, the language file, the launchers and help.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "extras/LanguageFile.h"
#include "extras/LaunchTable.h"
#include "extras/Launcher.h"
#include "tools/ToolWindows.h"
#include "window/FrmMxr.h"
#include "window/KeyTable.h"
#include "window/MixerStrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>
#include <variant>

LaunchTable FrmMxr::launchTable() const
{
    return m_launchRoot.isEmpty() ? LaunchTable(LaunchTable::systemRoot(), &FileExists)
                                  : LaunchTable(m_launchRoot, &FileExists);
}

void FrmMxr::showLaunchers()
{
    const LaunchTable table = launchTable();
    for (Command c : LaunchTable::launchItems()) {
        if (const auto target = table.target(c))
            m_menu->setCaption(c, target->caption);
        m_menu->setVisible(c, table.shown(c));
    }
    // Without any of the sound tools the submenu would open empty.
    const auto& items = LaunchTable::launchItems();
    m_menu->setSubmenuVisible(
        Submenu::Launch, std::any_of(items.begin(), items.end(), [&](Command c) { return table.shown(c); }));
    if (table.shown(Command::SizeToWinAmp)) {
        m_menu->setCaption(Command::SizeToWinAmp, LaunchTable::sizeToPlayerCaption());
        m_menu->setVisible(Command::SizeToWinAmp, true);
    }
    // The viewers of the help files live under the same root as the launch targets.
    const QString root = m_launchRoot.isEmpty() ? LaunchTable::systemRoot() : m_launchRoot;
    m_help = ChooseHelp(
        {m_app.folders.dataFolder(), m_app.folders.programFolder(), root, m_app.folders.sharedFolder()},
        &FileExists);
    if (m_help.kind != HelpChoice::Kind::None)
        m_menu->setVisible(Command::Help, true);
}

void FrmMxr::loadLanguage()
{
    const QString path = m_app.folders.findDataFile(QStringLiteral("Language.txt"));
    if (path.isEmpty() || !FileExists(path))
        return;
    const LanguageTexts texts = LoadLanguageFile(path);
    for (const auto& [target, text] : texts.assignments()) {
        std::visit(
            [&, &text = text](const auto& t) {
                using T = std::decay_t<decltype(t)>;
                if constexpr (std::is_same_v<T, Command>) {
                    m_menu->setCaption(t, text);
                } else if constexpr (std::is_same_v<T, Submenu>) {
                    m_menu->setSubmenuTitle(t, text);
                } else if constexpr (std::is_same_v<T, ToolControl>) {
                    // The tool windows take these from the menu and UiTexts each time they open.
                } else if constexpr (std::is_same_v<T, LineName>) {
                    m_toneNames[t == LineName::Treble ? 0 : 1] = text;
                } else if constexpr (std::is_same_v<T, ::WinAmpCaptionBase>) {
                    m_menu->setCaption(Command::SizeToWinAmp, text);
                }
            },
            target);
    }
    const Discovery& d = mixer().discovery();
    for (int i : {d.trebleRow(), d.bassRow()}) {
        if (i >= kStrips)
            continue;
        StripState s = m_strips[static_cast<std::size_t>(i)]->state();
        s.name = lineName(i);
        showStrip(i, s);
    }
    ApplyToUiTexts(texts, m_app.texts);
    if (m_app.settings.ShowToolTips)
        ApplyToolTips(true);
    QApplication::beep();
}

void FrmMxr::runExtraCommand(Command command)
{
    switch (command) {
    case Command::Homepage:
        Launcher::openHomePage();
        break;
    case Command::Email:
        Launcher::sendFeedback(QString::fromStdString(mixer().deviceName()));
        break;
    case Command::Help:
        Launcher::openHelp(m_help);
        break;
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
    case Command::Product:
        // The device's item opens the first sound tool there is; without one it still tells the device.
        if (!Launcher::startItem(launchTable(), command))
            showDeviceName();
        break;
    default:
        Launcher::startItem(launchTable(), command);
        break;
    }
}

void FrmMxr::showDeviceName()
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Sonabar"),
                                QString::fromStdString(mixer().deviceName()), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("MsgDeviceName"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void FrmMxr::keyPressEvent(QKeyEvent* event)
{
    m_keyChords.press(*event);
    QWidget::keyPressEvent(event);
}

void FrmMxr::keyReleaseEvent(QKeyEvent* event)
{
    // Only for the shown mixer as the active window. Its own pop-up menu leaves it the active one; the
    // same menu opened from the tray over another window (a tool window, another program) does not.
    if (!isVisible() || QApplication::activeWindow() != this) {
        m_keyChords.release(*event);
        QWidget::keyReleaseEvent(event);
        return;
    }
    const KeyConditions conditions{m_onOffBox->isEnabled(), mixer().trebBassAvailable()};
    const KeyAction a = KeyReleaseAction(*event, conditions, &m_keyChords);
    switch (a.kind) {
    case KeyAction::Kind::RunCommand:
        if (a.needs != KeyAction::Needs::Nothing) {
            Launcher::startItem(launchTable(), a.command); // does nothing when the file is gone
            break;
        }
        run(a.command);
        if (a.speedUpAfter)
            speedUpRefresh();
        break;
    case KeyAction::Kind::MoveWindow:
        moveWindowBy(a.dx, a.dy);
        break;
    case KeyAction::Kind::ApplyProfile:
        applyProfileKey(a.profile);
        break;
    case KeyAction::Kind::MenuButtonRelease:
        controlReleased(0);
        break;
    case KeyAction::Kind::HideButtonRelease:
        controlReleased(1);
        break;
    case KeyAction::Kind::None:
        QWidget::keyReleaseEvent(event);
        break;
    }
}
