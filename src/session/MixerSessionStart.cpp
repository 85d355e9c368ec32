// MixerSession: the first activation, the texts, the launch items, and the unload.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/ExtraConfigFile.h"
#include "core/ResetConfiguration.h"
#include "extras/LanguageFile.h"
#include "extras/LaunchTable.h"
#include "session/MixerSession.h"
#include "session/MixerView.h"
#include "session/ProfileActions.h"

#include <QDir>
#include <QTimer>
#include <algorithm>
#include <variant>

void MixerSession::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_view)
        m_view->startingUp();
    fileTests();
    applySettingsToMenus();
    const ExtraSettings& e = m_app.extras;
    m_menu->setChecked(Command::MediaKeys, e.MediaKeys);
    m_menu->setChecked(Command::ShowLevelChanges, e.ShowLevelChanges);
    m_menu->setChecked(Command::ApplicationIcons, e.ApplicationIcons);
    m_menu->setChecked(Command::ReverseTrayWheel, e.ReverseTrayWheel);
    m_menu->setChecked(Command::InputStrip, e.InputStrip);
    emit mediaKeysChanged(e.MediaKeys);
    refreshOutputMenu();
    syncStrips();
    stripsChanged(false);
    // A master muted before the start: the tray picture and the menu's Mute show it at once.
    refreshMasterMarks();
    applyTexts();
    if (m_view)
        m_view->settingsReady();
    m_app.profileLines = LoadProfileLineNames(profileLinesPath());
    ApplyStartProfile(*this);
    if (m_view)
        m_view->startedUp();
    armTimedMute(false);
}

QString MixerSession::profileLinesPath() const
{
    return m_app.folders.dataFolder() + QLatin1Char('/') + QLatin1String(kProfileLineNamesFile);
}

void MixerSession::applySettingsToMenus()
{
    Settings& s = m_app.settings;
    setMixerVisible(s.MixerVisible);
    if (s.ShowGraduations) {
        m_menu->setChecked(Command::ShowGraduations, true);
        s.ShowSkin = false;
    }
    m_menu->setChecked(Command::SnapSlidersEvenly, s.SpaceSlidersEvenly);
    m_menu->setChecked(Command::AutoHide, s.AutoHide);
    m_menu->setChecked(Command::AlwaysOnTop, s.AlwaysOnTop);
    if (s.ShowSkin) {
        m_menu->setChecked(Command::ShowSkin, true);
        s.ShowGraduations = false;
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
    applySpecialControl();
}

// The special control's menu items exist while the master has the control.
void MixerSession::applySpecialControl()
{
    m_onOffEnabled = mixer().discovery().onOffEnabled;
    m_menu->setVisible(Command::OnOff, m_onOffEnabled);
    m_menu->setOnOffSeparatorVisible(m_onOffEnabled);
}

void MixerSession::applyTexts()
{
    Settings& s = m_app.settings;
    m_app.texts = UiTexts{};
    loadLanguage();
    if (s.ShowToolTips)
        m_menu->setChecked(Command::ShowToolTips, true);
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

void MixerSession::fileTests()
{
    showLaunchers();
    if (!m_app.folders.findDataFile(QStringLiteral("skin.bmp")).isEmpty() && onSkinFile)
        onSkinFile();
    if (FileExists(m_app.ConfigPath) || FileExists(m_app.ExtraConfigPath))
        m_menu->setVisible(Command::ResetDefault, true);
}

LaunchTable MixerSession::launchTable() const
{
    // A root of the tests' own stands for the whole system: no program is registered outside it.
    return m_launchRoot.isEmpty()
               ? LaunchTable(LaunchTable::systemRoot(), &FileExists)
               : LaunchTable(m_launchRoot, &FileExists, [](const QString&) { return QString(); });
}

void MixerSession::showLaunchers()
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

void MixerSession::loadLanguage()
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
    for (int i : {d.trebleRow(), d.bassRow()})
        if (i < kStrips)
            m_states[static_cast<std::size_t>(i)].name = lineName(i);
    ApplyToUiTexts(texts, m_app.texts);
    stripsChanged(false);
    if (m_view)
        m_view->languageLoaded();
}

void MixerSession::unload()
{
    if (m_closing)
        return;
    m_closing = true;
    stopTimers();
    m_tmrKillMe->stop();
    if (m_view)
        m_view->closeTools();
    m_app.settings.SaveMarker = true;
    if (m_app.ResetRequested) {
        resetConfiguration(m_app.ConfigPath);
        resetConfiguration(m_app.ExtraConfigPath);
        resetConfiguration(profileLinesPath());
    } else {
        // The program is ending, so a failed save can only be told on standard error; the old file stays.
        const auto told = [](bool saved, const QString& path, const QString& keptBecause = {}) {
            const QString name = QDir::toNativeSeparators(path);
            if (!keptBecause.isEmpty())
                DataFolder::reportOnStandardError(
                    QStringLiteral("%1 is left as it was and not saved: %2").arg(name, keptBecause));
            else if (!saved)
                DataFolder::reportOnStandardError(QStringLiteral("%1 could not be saved").arg(name));
        };
        told(SaveConfiguration(m_app.ConfigPath, m_app.settings,
                               m_view ? m_view->windowTwips() : WindowTwips{}),
             m_app.ConfigPath);
        QString kept;
        told(SaveExtraSettings(m_app.ExtraConfigPath, m_app.extras, &kept), m_app.ExtraConfigPath, kept);
        kept.clear();
        told(SaveProfileLineNames(profileLinesPath(), m_app.profileLines, &kept), profileLinesPath(), kept);
    }
    mixer().close();
    emit mediaKeysChanged(false);
    if (m_view)
        m_view->closed();
    if (onUnloaded)
        onUnloaded();
}
