#pragma once
// The local time of day, read through one replaceable function so that tests can set the clock.

#include <QTime>
#include <functional>

using TimeOfDayClock = std::function<QTime()>;

QTime clockNow();
// An empty function puts the system clock back.
void setClock(TimeOfDayClock clock);
