// FrmMxr: the timed mute and unmute. TmrAutoMute is armed for the next check that is due and stands
// still while neither action is armed.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ClockWatch.h"
#include "tools/logic/TimedMute.h"
#include "tools/logic/TimedMuteSchedule.h"
#include "window/FrmMxr.h"

#include <QTimer>

void FrmMxr::armTimedMute(bool justChecked)
{
    if (m_stopped || !m_firstActivationDone)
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
void FrmMxr::timedMuteTick()
{
    const QDateTime now = clockNowDateTime();
    runTimedMuteTick(*this, now.time());
    armTimedMute(true);
}

void FrmMxr::timedMuteChanged()
{
    armTimedMute(false);
}
