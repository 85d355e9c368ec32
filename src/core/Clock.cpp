#include "core/Clock.h"

namespace {
DateTimeClock& currentClock()
{
    static DateTimeClock clock;
    return clock;
}
} // namespace

QDateTime clockNowDateTime()
{
    const DateTimeClock& clock = currentClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

QTime clockNow()
{
    return clockNowDateTime().time();
}

void setClock(TimeOfDayClock clock)
{
    if (!clock) {
        currentClock() = {};
        return;
    }
    currentClock() = [clock = std::move(clock)] { return QDateTime(QDate::currentDate(), clock()); };
}

void setDateTimeClock(DateTimeClock clock)
{
    currentClock() = std::move(clock);
}
