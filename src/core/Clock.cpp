#include "core/Clock.h"

namespace {
TimeOfDayClock& currentClock()
{
    static TimeOfDayClock clock;
    return clock;
}
} // namespace

QTime clockNow()
{
    const TimeOfDayClock& clock = currentClock();
    return clock ? clock() : QTime::currentTime();
}

void setClock(TimeOfDayClock clock)
{
    currentClock() = std::move(clock);
}
