// MixerSession: the master commands, the output devices, the timed mute, and the session as the tool
// windows see it.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ClockWatch.h"
#include "mixer/OutputChoice.h"
#include "mixer/ValueScale.h"
#include "session/MixerSession.h"
#include "session/MixerView.h"
#include "session/ProfileActions.h"
#include "session/TimedMute.h"
#include "session/TimedMuteSchedule.h"

#include <QTimer>

void MixerSession::stepMasterLevel(int percent)
{
    const StripState& master = m_states[0];
    if (master.enabled)
        setLevel(0, master.level - percent * ValueScale::kPercentStep);
    emit masterLevelChangedByUser();
}

void MixerSession::setMasterLevel(int percent)
{
    if (m_states[0].enabled)
        setLevel(0, ValueScale::positionFromPercent(std::clamp(percent, 0, 100)));
    emit masterLevelChangedByUser();
}

void MixerSession::toggleMasterMute()
{
    run(Command::Mute);
    emit masterLevelChangedByUser();
}

void MixerSession::setMasterMute(bool muted)
{
    if (m_states[0].muted != muted)
        run(Command::Mute);
    emit masterLevelChangedByUser();
}

void MixerSession::applyProfileKey(int slot)
{
    if (!ApplyProfile(*this, slot) && m_view)
        m_view->beep();
}

void MixerSession::selectStrip(int i)
{
    m_app.settings.SelectedSlider = static_cast<std::int16_t>(i);
}

// The list follows the server: outputs that come or go, another default.
void MixerSession::refreshOutputMenu()
{
    m_menu->setOutputs(m_app.outputs ? m_app.outputs->list() : std::vector<OutputDevice>{});
}

void MixerSession::outputChosen(const std::string& name)
{
    if (m_app.outputs && m_app.outputs->choose(name))
        speedUpRefresh();
}

bool MixerSession::chooseOutput(const QString& nameOrIndex)
{
    if (!m_app.outputs)
        return false;
    const auto device = findOutputDevice(m_app.outputs->list(), nameOrIndex.toStdString());
    if (!device || !m_app.outputs->choose(device->name))
        return false;
    speedUpRefresh();
    return true;
}

void MixerSession::armTimedMute(bool justChecked)
{
    if (m_stopped || !m_started)
        return;
    const QDateTime now = clockNowDateTime();
    const auto next = TimedMuteSchedule::nextCheck(m_app.settings, now, justChecked);
    if (!next) {
        m_tmrAutoMute->stop();
        return;
    }
    // A timer counts elapsed time, the check wall-clock time: a jump of the clock arms it anew.
    if (!m_clockWatch) {
        m_clockWatch = new ClockWatch(this);
        connect(m_clockWatch, &ClockWatch::changed, this, [this] { armTimedMute(false); });
    }
    // An early wake-up finds no armed minute yet and arms the timer for the rest of the way.
    m_tmrAutoMute->start(TimedMuteSchedule::timerInterval(now.msecsTo(*next)));
}

// The check runs on the clock as it is now, wherever the timer expected it to be: a clock that
// jumped over the armed minute fires nothing, one that jumped into it fires.
void MixerSession::timedMuteTick()
{
    const QDateTime now = clockNowDateTime();
    runTimedMuteTick(*this, now.time());
    armTimedMute(true);
}

void MixerSession::timedMuteChanged()
{
    armTimedMute(false);
}

Settings& MixerSession::settings()
{
    return m_app.settings;
}

const UiTexts& MixerSession::uiTexts() const
{
    return m_app.texts;
}

int MixerSession::sourceCount() const
{
    return m_mixer->sourceCount();
}

bool MixerSession::trebBassAvailable() const
{
    return m_mixer->trebBassAvailable();
}

bool MixerSession::streamSources() const
{
    return m_mixer->streamSources();
}

ProfileLineRecords& MixerSession::profileLines()
{
    return m_app.profileLines;
}

int MixerSession::sliderValue(int strip) const
{
    return m_states[static_cast<std::size_t>(strip)].level;
}

void MixerSession::setSliderValue(int strip, int value)
{
    setLevel(strip, value);
}

bool MixerSession::muteBox(int strip) const
{
    return m_states[static_cast<std::size_t>(strip)].muted;
}

void MixerSession::setMuteBox(int strip, bool muted)
{
    if (muteBox(strip) != muted)
        writeMute(strip, muted);
}

int MixerSession::muteValue(int strip) const
{
    return m_mixer->hasRow(strip) ? m_mixer->row(strip).MuteValue : 0;
}

QString MixerSession::readoutCaption(int strip) const
{
    // A strip never shown reads "0", as its readout starts.
    const int level = m_states[static_cast<std::size_t>(strip)].level;
    return QString::number(level < 0 ? 0 : ValueScale::readoutPercent(level));
}

void MixerSession::forceMasterMute(bool muted)
{
    writeMute(0, muted);
}

bool MixerSession::commandChecked(Command command) const
{
    return m_menu->checked(command);
}

void MixerSession::setCommandChecked(Command command, bool checked)
{
    m_menu->setChecked(command, checked);
}

QString MixerSession::commandCaption(Command command) const
{
    return m_menu->caption(command);
}

QString MixerSession::settingsMenuCaption() const
{
    return m_menu->submenuTitle(Submenu::Settings);
}

void MixerSession::setBackgroundColor(std::int32_t color)
{
    if (m_view)
        m_view->setBackgroundColor(color);
}

void MixerSession::relayoutAndPaint()
{
    if (m_view)
        m_view->relayoutAndPaint();
}

void MixerSession::setFromSettingsWindow(bool on)
{
    if (m_view)
        m_view->setFromSettingsWindow(on);
}

QWidget* MixerSession::mainWindow()
{
    return m_view ? m_view->mainWindow() : nullptr;
}
