#include "session/MixerSession.h"

#include "core/AppState.h"
#include "core/ClockWatch.h"
#include "core/ResetConfiguration.h"
#include "extras/LaunchTable.h"
#include "extras/Launcher.h"
#include "mixer/MixerChangeSignal.h"
#include "mixer/ValueScale.h"
#include "session/MicrophoneControl.h"
#include "session/MixerView.h"
#include "session/OutputCommands.h"

#include <QTimer>

namespace {

// Commands about the window's look, size or place: the view carries them out.
constexpr Command kViewCommands[] = {
    Command::AutoHide,       Command::AlwaysOnTop,     Command::SnapSlidersEvenly, Command::SingleSliderMode,
    Command::PointedSliders, Command::ShowGraduations, Command::ShowSkin,          Command::ShowToolTips,
    Command::Tiny,           Command::SizeToWinAmp,
};

} // namespace

MixerSession::MixerSession(AppState& app, QObject* parent)
    : QObject(parent), m_app(app), m_mixer(app.mixer), m_menu(new SessionMenu(this)),
      m_microphone(new MicrophoneControl(m_mixer, *m_menu, this)),
      m_outputCommands(new OutputCommands(app.outputs, *this))
{
    setObjectName(QStringLiteral("MixerSession"));
    m_menu->onCommand = [this](Command command) { run(command); };
    m_menu->onOutput = [this](const std::string& name) { outputChosen(name); };
    m_menu->onAboutToShow = [this] { refreshOutputMenu(); };
    for (StripState& s : m_states)
        s.level = -1; // never shown: the first state shows whatever the line has
    connect(this, &MixerSession::refreshed, m_microphone, &MicrophoneControl::refresh);
    m_microphone->onWrite = [this] { speedUpRefresh(); };
    createTimers();
}

MixerSession::~MixerSession() = default;

void MixerSession::createTimers()
{
    auto make = [this](const char* name, int ms, bool single) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        t->setSingleShot(single);
        return t;
    };
    m_tmrRefresh = make("TmrRefresh", 600, false);
    m_tmrRapid = make("TmrRapid", 2000, true);
    // Single-shot: armed for the next check that is due, only while a timed action is (armTimedMute).
    m_tmrAutoMute = make("TmrAutoMute", 10000, true);
    m_tmrAutoMute->setTimerType(Qt::PreciseTimer);
    m_tmrKillMe = make("TmrKillMe", 333, true);
    connect(m_tmrRefresh, &QTimer::timeout, this, &MixerSession::refreshTick);
    connect(m_tmrAutoMute, &QTimer::timeout, this, &MixerSession::timedMuteTick);
    connect(m_tmrKillMe, &QTimer::timeout, this, &MixerSession::unload);
    if (m_mixer) {
        connect(new MixerChangeSignal(*m_mixer->backend(), this), &MixerChangeSignal::changed, this,
                &MixerSession::mixerChanged);
        m_connectionsSeen = m_mixer->backend()->connectionCount();
    }
    // A back end that reports its changes is refreshed on them alone; the others are polled.
    if (pollsMixer())
        m_tmrRefresh->start();
}

void MixerSession::run(Command command)
{
    using Handler = void (MixerSession::*)();
    struct CommandHandler
    {
        Command command;
        Handler handler;
    };
    // The commands of the session itself; the tool windows, launchers and links are the extras.
    static const CommandHandler kHandlers[] = {
        {Command::ShowTB, &MixerSession::showTrebBassCommand},
        {Command::ReverseLogicTrebBass, &MixerSession::reverseLogicCommand},
        {Command::RestoreMixer, &MixerSession::showMixer},
        {Command::HideMixer, &MixerSession::hideMixer},
        {Command::Mute, &MixerSession::muteCommand},
        {Command::Quiet, &MixerSession::quietCommand},
        {Command::ZeroAllSliders, &MixerSession::zeroAllSlidersCommand},
        {Command::ResetDefault, &MixerSession::resetCommand},
        {Command::ExitAndCloseSonabar, &MixerSession::exitCommand},
        {Command::MediaKeys, &MixerSession::mediaKeysCommand},
        {Command::OnOff, &MixerSession::pressSpecialCommand},
    };
    if (command == Command::CancelThisMenu)
        return;
    for (Command c : kViewCommands) {
        if (c == command) {
            if (m_view)
                m_view->runViewCommand(command);
            return;
        }
    }
    for (const CommandHandler& h : kHandlers) {
        if (h.command == command) {
            (this->*h.handler)();
            return;
        }
    }
    switch (command) {
    case Command::ShowLevelChanges:
        toggleSetting(m_app.extras.ShowLevelChanges, Command::ShowLevelChanges);
        return;
    case Command::ReverseTrayWheel:
        toggleSetting(m_app.extras.ReverseTrayWheel, Command::ReverseTrayWheel);
        return;
    case Command::ApplicationIcons:
        toggleSetting(m_app.extras.ApplicationIcons, Command::ApplicationIcons);
        refreshStrips();
        return;
    case Command::InputStrip:
        toggleSetting(m_app.extras.InputStrip, Command::InputStrip);
        emit inputStripChanged(m_app.extras.InputStrip);
        return;
    case Command::MuteMicrophone:
        m_microphone->toggleMute();
        return;
    case Command::NextOutput:
        m_outputCommands->next();
        return;
    default:
        runExtraCommand(command);
    }
}

void MixerSession::toggleSetting(bool& setting, Command command)
{
    setting = !setting;
    m_menu->setChecked(command, setting);
}

void MixerSession::showTrebBassCommand()
{
    Settings& s = m_app.settings;
    s.ShowTrebBass = !s.ShowTrebBass;
    mixer().reenableTrebBass();
    // Through the tick's own pass, so that lines that came or went since the last tick are taken in.
    runDiscovery();
    rebuildStrips();
    m_menu->setChecked(Command::ShowTB, s.ShowTrebBass);
    if (m_view) {
        m_view->settingsChanged();
        m_view->focusSettingsWindow();
    }
}

void MixerSession::reverseLogicCommand()
{
    toggleSetting(m_app.settings.ReverseTrebBassLogic, Command::ReverseLogicTrebBass);
    if (m_view)
        m_view->settingsChanged();
    // The next pass shows the tone strips the other way up; a device that reports its changes has none
    // to report, so that pass is asked for.
    followWrite();
}

void MixerSession::quietCommand()
{
    for (int i = 0; i <= std::min(mixer().sourceCount(), kStrips - 1); ++i)
        if (m_states[static_cast<std::size_t>(i)].level < ValueScale::kQuietPosition)
            setLevel(i, ValueScale::kQuietPosition);
}

void MixerSession::zeroAllSlidersCommand()
{
    for (int i = 0; i <= std::min(mixer().sourceCount() + 2, kStrips - 1); ++i)
        setLevel(i, ValueScale::kTop);
}

void MixerSession::muteCommand()
{
    toggleMute(0);
}

void MixerSession::pressSpecialCommand()
{
    writeOnOff(!m_onOff);
}

void MixerSession::resetCommand()
{
    if (m_view && !m_view->confirmReset())
        return;
    m_app.ResetRequested = true;
    exitCommand();
}

void MixerSession::mediaKeysCommand()
{
    toggleSetting(m_app.extras.MediaKeys, Command::MediaKeys);
    emit mediaKeysChanged(m_app.extras.MediaKeys);
}

void MixerSession::showMixer()
{
    if (m_view)
        m_view->showWindow();
    setMixerVisible(true);
    if (pollsMixer()) {
        m_tmrRefresh->stop();
        m_tmrRefresh->setInterval(600);
        m_tmrRefresh->start();
    }
}

void MixerSession::hideMixer()
{
    if (m_view)
        m_view->hideWindow();
    setMixerVisible(false);
}

void MixerSession::setMixerVisible(bool visible)
{
    m_app.settings.MixerVisible = visible;
    m_menu->setEnabled(Command::HideMixer, visible);
    m_menu->setEnabled(Command::RestoreMixer, !visible);
}

void MixerSession::toggleMixer()
{
    if (m_view && m_view->windowShown())
        hideMixer();
    else
        showMixer();
}

void MixerSession::runExtraCommand(Command command)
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
    case Command::TimedMute:
    case Command::BackColor:
    case Command::AudioProfiles:
    case Command::ControlKeysInfo:
        if (m_view)
            m_view->openTool(command);
        break;
    case Command::Product:
        // The device's item opens the first sound tool there is; without one it still tells the device.
        if (!Launcher::startItem(launchTable(), command) && m_view)
            m_view->showDeviceName(QString::fromStdString(mixer().deviceName()));
        break;
    default:
        Launcher::startItem(launchTable(), command);
        break;
    }
}

void MixerSession::stopTimers()
{
    m_stopped = true;
    m_tmrRapid->stop();
    m_tmrRefresh->stop();
    m_tmrAutoMute->stop();
}

void MixerSession::exitCommand()
{
    stopTimers();
    m_tmrKillMe->start();
}
