// FrmMxr: what it offers beyond the classic mixer window: the choice of output device, the media keys,
// the level on the screen while hidden, and the programs' own icons on stream strips.
#include "core/AppState.h"
#include "mixer/OutputChoice.h"
#include "mixer/ValueScale.h"
#include "window/FrmMxr.h"
#include "window/LevelDisplay.h"
#include "window/MixerStrip.h"

namespace {

constexpr int kMediaKeyStep = 5; // percent per press of a volume key

} // namespace

// At the first activation: the settings of Sonabar.conf in the menu and in effect.
void FrmMxr::applyDesktopSettings()
{
    const ExtraSettings& e = m_app.extras;
    m_menu->setChecked(Command::MediaKeys, e.MediaKeys);
    m_menu->setChecked(Command::ShowLevelChanges, e.ShowLevelChanges);
    m_menu->setChecked(Command::ApplicationIcons, e.ApplicationIcons);
    m_menu->setChecked(Command::ReverseTrayWheel, e.ReverseTrayWheel);
    m_mediaKeys->setEnabled(e.MediaKeys);
    refreshOutputMenu();
}

// The list follows the server: outputs that come or go, another default.
void FrmMxr::refreshOutputMenu()
{
    m_menu->setOutputs(m_app.outputs ? m_app.outputs->list() : std::vector<OutputDevice>{});
}

void FrmMxr::outputChosen(const std::string& name)
{
    if (m_app.outputs && m_app.outputs->choose(name))
        speedUpRefresh();
}

bool FrmMxr::chooseOutput(const QString& nameOrIndex)
{
    if (!m_app.outputs)
        return false;
    const auto device = findOutputDevice(m_app.outputs->list(), nameOrIndex.toStdString());
    if (!device || !m_app.outputs->choose(device->name))
        return false;
    speedUpRefresh();
    return true;
}

void FrmMxr::showLevelChange()
{
    if (!m_app.extras.ShowLevelChanges || isVisible())
        return;
    const StripState& master = m_strips[0]->state();
    LevelShown level;
    level.percent = ValueScale::readoutPercent(ValueScale::clampPosition(master.level));
    level.muted = master.muted;
    level.lineName = master.name;
    level.mutedWord = QString(m_app.texts.MuteText).remove(QLatin1Char('&'));
    m_levelDisplay->show(level, m_trayIcons[master.muted ? 1 : 0]);
}

void FrmMxr::mediaKeyPressed(MediaKeys::Key key)
{
    switch (key) {
    case MediaKeys::Key::RaiseVolume:
        stepMasterLevel(kMediaKeyStep);
        break;
    case MediaKeys::Key::LowerVolume:
        stepMasterLevel(-kMediaKeyStep);
        break;
    case MediaKeys::Key::Mute:
        toggleMasterMute();
        break;
    }
}

void FrmMxr::mediaKeysCommand()
{
    toggleSetting(m_app.extras.MediaKeys, Command::MediaKeys);
    m_mediaKeys->setEnabled(m_app.extras.MediaKeys);
}

void FrmMxr::showLevelChangesCommand()
{
    toggleSetting(m_app.extras.ShowLevelChanges, Command::ShowLevelChanges);
}

void FrmMxr::applicationIconsCommand()
{
    toggleSetting(m_app.extras.ApplicationIcons, Command::ApplicationIcons);
    RefreshStrips();
}

void FrmMxr::reverseTrayWheelCommand()
{
    toggleSetting(m_app.extras.ReverseTrayWheel, Command::ReverseTrayWheel);
}

// A source's program icon from the theme, when the user wants them and the theme has it.
QPixmap FrmMxr::appIconOf(int i) const
{
    const Discovery& d = m_mixer->discovery();
    if (!m_app.extras.ApplicationIcons || i < 1 || i > d.sourceCount)
        return {};
    return m_appIcons.picture(QString::fromStdString(d.lines[static_cast<std::size_t>(i)].iconName));
}
