// FrmMxr: what it offers beyond the classic mixer window: the choice of output device, the media keys,
// the level on the screen while hidden, and the programs' own icons on stream strips.
#include "core/AppState.h"
#include "mixer/OutputChoice.h"
#include "mixer/ValueScale.h"
#include "window/FrmMxr.h"
#include "window/LevelDisplay.h"
#include "window/MixerStrip.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

constexpr int kMediaKeyStep = 5; // percent per press of a volume key

// A description shown as a menu caption: an ampersand in it is no access key.
QString menuText(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void FrmMxr::createOutputMenu()
{
    m_mnuOutputDevice = m_mnuPopUp->addMenu(QStringLiteral("&Output Device"));
    m_mnuOutputDevice->setObjectName(QStringLiteral("MnuOutputDevice"));
    m_mnuOutputDevice->menuAction()->setVisible(false);
    m_outputGroup = new QActionGroup(this);
    m_outputGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

void FrmMxr::createDesktopItems()
{
    QMenu* m = m_mnuAdvancedSettings;
    m->addSeparator();
    addItem(m, Command::MediaKeys, QStringLiteral("Media &Keys"), {}, true)
        ->setVisible(MediaKeys::supported());
    addItem(m, Command::ShowLevelChanges, QStringLiteral("Show &Level Changes"), {}, true);
    addItem(m, Command::ApplicationIcons, QStringLiteral("Application &Icons"), {}, true);
    addItem(m, Command::ReverseTrayWheel, QStringLiteral("Reverse Tray &Wheel"), {}, true);
}

// At the first activation: the settings of Sonabar.conf in the menu and in effect.
void FrmMxr::applyDesktopSettings()
{
    const ExtraSettings& e = m_app.extras;
    action(Command::MediaKeys)->setChecked(e.MediaKeys);
    action(Command::ShowLevelChanges)->setChecked(e.ShowLevelChanges);
    action(Command::ApplicationIcons)->setChecked(e.ApplicationIcons);
    action(Command::ReverseTrayWheel)->setChecked(e.ReverseTrayWheel);
    m_mediaKeys->setEnabled(e.MediaKeys);
    refreshOutputMenu();
}

// The list follows the server: outputs that come or go, another default. Changes only what changed.
void FrmMxr::refreshOutputMenu()
{
    std::vector<OutputDevice> devices = m_app.outputs ? m_app.outputs->list() : std::vector<OutputDevice>{};
    if (devices == m_shownOutputs)
        return;
    const bool sameItems = std::equal(devices.begin(), devices.end(), m_shownOutputs.begin(),
                                      m_shownOutputs.end(), [](const OutputDevice& a, const OutputDevice& b) {
                                          return a.name == b.name && a.description == b.description;
                                      });
    m_shownOutputs = std::move(devices);
    if (!sameItems)
        rebuildOutputItems();
    applyOutputChecks();
    m_mnuOutputDevice->menuAction()->setVisible(!m_shownOutputs.empty());
}

void FrmMxr::rebuildOutputItems()
{
    for (QAction* a : m_mnuOutputDevice->actions()) {
        m_outputGroup->removeAction(a);
        m_mnuOutputDevice->removeAction(a);
        a->deleteLater();
    }
    for (std::size_t k = 0; k < m_shownOutputs.size(); ++k) {
        const OutputDevice& device = m_shownOutputs[k];
        QAction* a = m_mnuOutputDevice->addAction(menuText(device.description));
        a->setObjectName(QStringLiteral("MnuOutputDevice%1").arg(k));
        a->setCheckable(true);
        a->setData(QString::fromStdString(device.name));
        m_outputGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, name = device.name] { outputChosen(name); });
    }
}

// The check shows the server's default, never merely the item last chosen.
void FrmMxr::applyOutputChecks()
{
    const QList<QAction*> items = m_mnuOutputDevice->actions();
    bool anyDefault = false;
    for (qsizetype k = 0; k < items.size() && k < static_cast<qsizetype>(m_shownOutputs.size()); ++k) {
        const bool isDefault = m_shownOutputs[static_cast<std::size_t>(k)].isDefault;
        anyDefault = anyDefault || isDefault;
        if (isDefault)
            items[k]->setChecked(true);
    }
    if (!anyDefault) {
        // An exclusive group keeps one check unless it is told otherwise.
        m_outputGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        for (QAction* a : items)
            a->setChecked(false);
        m_outputGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
}

void FrmMxr::outputChosen(const std::string& name)
{
    applyOutputChecks();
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
