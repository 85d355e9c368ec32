#pragma once
// When the timed mute and unmute must be checked next. Nothing needs to run between armed minutes:
// a check is due at the start of the next armed minute, and within an armed minute every ten seconds,
// since each check forces the master's state again (a change by hand in that minute is undone).

#include <QDateTime>
#include <optional>

struct Settings;

namespace TimedMuteSchedule {

inline constexpr int kRepeatMs = 10000; // between the checks within an armed minute

// The moment of the next check after now (local time), or nothing while neither action is armed.
// justChecked: a check has just run at now. Otherwise the times, the flags or the clock changed, and
// inside an armed minute the check is due at once.
std::optional<QDateTime> nextCheck(const Settings& settings, const QDateTime& now, bool justChecked);

// How long the timer waits for a check msToCheck away. Timers may run late by a small fraction of their
// interval (about 0.1 % under some virtual machines: 86 s over a day), so a long wait ends early, by
// 1/64 of it and a second, and is taken up again from the clock: four wake-ups for a day, and the
// check comes within a few milliseconds of its time.
int timerInterval(qint64 msToCheck);

} // namespace TimedMuteSchedule
