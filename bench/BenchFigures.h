// What the process benchmarks share: elapsed times, a printed figure beside its target, and another
// process's resident memory.

#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <sys/types.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// One figure a line: what, value and unit in columns `width` characters wide, then its target.
inline void figure(int width, const char* what, double value, const char* unit, const char* target)
{
    std::printf("%-*s %10.1f %-3s  (target %s)\n", width, what, value, unit, target);
}

// VmRSS of the process in MB; 0 when it is gone.
inline double residentMb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

} // namespace bench
