#include "session/TimedMute.h"

#include "core/Settings.h"
#include "session/ToolHost.h"

TimedMuteAction TimedMuteCheck(const Settings& settings, int hour, int minute)
{
    TimedMuteAction action;
    action.mute =
        settings.TimedMuteActive && hour == settings.TimedMuteHour && minute == settings.TimedMuteMinute;
    action.unmute = settings.TimedUnmuteActive && hour == settings.TimedUnmuteHour &&
                    minute == settings.TimedUnmuteMinute;
    return action;
}

void runTimedMuteTick(ToolHost& host, QTime now)
{
    const TimedMuteAction action = TimedMuteCheck(host.settings(), now.hour(), now.minute());
    if (action.mute)
        host.forceMasterMute(true);
    if (action.unmute)
        host.forceMasterMute(false);
}

QString twoDigitReadout(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString twelveHourCaption(int hour, int minute)
{
    const QString suffix = hour >= 12 ? QStringLiteral(" PM") : QStringLiteral(" AM");
    const int shown = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    return QString::number(shown) + u':' + twoDigitReadout(minute) + suffix;
}
