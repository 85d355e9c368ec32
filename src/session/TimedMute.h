#pragma once
// The timed mute and unmute: the firing check and the texts of the timer window.

#include <QString>
#include <QTime>

struct Settings;
class ToolHost;

struct TimedMuteAction
{
    bool mute = false;   // write the master mute on
    bool unmute = false; // then write it off
};

// What the tick at hour:minute (24-hour clock) must do. Seconds do not count, so every tick of the
// matching minute repeats the action, and it comes back every day.
TimedMuteAction TimedMuteCheck(const Settings& settings, int hour, int minute);

// One tick of TmrAutoMute: the mute first, then the unmute, so that both at the same minute end unmuted.
void runTimedMuteTick(ToolHost& host, QTime now);

QString twoDigitReadout(int n);                  // "00".."59"
QString twelveHourCaption(int hour, int minute); // 0:05 -> "12:05 AM", 13:07 -> "1:07 PM"
