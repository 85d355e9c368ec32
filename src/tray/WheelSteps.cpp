#include "tray/WheelSteps.h"

#include <algorithm>

int WheelSteps::add(int units)
{
    if ((units > 0 && m_rest < 0) || (units < 0 && m_rest > 0))
        m_rest = 0;
    constexpr long long kUnitsPerPercent = kUnitsPerNotch / kPercentPerNotch;
    const long long total = m_rest + units;
    const long long percent = total / kUnitsPerPercent; // towards zero
    m_rest = total - percent * kUnitsPerPercent;
    return static_cast<int>(std::clamp<long long>(percent, -100, 100));
}
