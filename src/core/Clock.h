#pragma once
// The local date and time, read through one replaceable function so that tests can set the clock.

#include <QDateTime>
#include <QTime>
#include <functional>

using TimeOfDayClock = std::function<QTime()>;
using DateTimeClock = std::function<QDateTime()>;

QTime clockNow();
QDateTime clockNowDateTime();
// An empty function puts the system clock back. A time-of-day clock runs on today's date.
void setClock(TimeOfDayClock clock);
void setDateTimeClock(DateTimeClock clock);
