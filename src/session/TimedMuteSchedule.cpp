#include "session/TimedMuteSchedule.h"

#include "core/Settings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

bool inMinute(const QTime& t, const QTime& minute)
{
    return t.hour() == minute.hour() && t.minute() == minute.minute();
}

// The first start of that minute after now: today, else on a later day. A minute that a change to
// summer time skips does not exist that day.
QDateTime nextStart(const QDateTime& now, const QTime& minute)
{
    for (int day = 0; day <= 2; ++day) {
        QDateTime at = now;
        at.setDate(now.date().addDays(day));
        at.setTime(minute);
        if (at.isValid() && inMinute(at.time(), minute) && at > now)
            return at;
    }
    return now.addDays(1);
}

} // namespace

std::optional<QDateTime> TimedMuteSchedule::nextCheck(const Settings& s, const QDateTime& now,
                                                      bool justChecked)
{
    std::array<QTime, 2> armed;
    std::size_t n = 0;
    if (s.TimedMuteActive)
        armed[n++] = QTime(s.TimedMuteHour, s.TimedMuteMinute);
    if (s.TimedUnmuteActive)
        armed[n++] = QTime(s.TimedUnmuteHour, s.TimedUnmuteMinute);

    std::optional<QDateTime> next;
    const auto take = [&next](const QDateTime& at) {
        if (!next || at < *next)
            next = at;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const QTime& minute = armed[k];
        if (!minute.isValid())
            continue;
        if (inMinute(now.time(), minute)) {
            if (!justChecked)
                return now;
            const QDateTime again = now.addMSecs(kRepeatMs);
            if (inMinute(again.time(), minute))
                take(again);
        }
        take(nextStart(now, minute));
    }
    return next;
}

int TimedMuteSchedule::timerInterval(qint64 msToCheck)
{
    if (msToCheck <= kRepeatMs)
        return static_cast<int>(std::max<qint64>(msToCheck, 0));
    return static_cast<int>(
        std::min<qint64>(msToCheck - msToCheck / 64 - 1000, std::numeric_limits<int>::max()));
}
