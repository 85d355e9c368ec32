#include "mixer/AlsaScale.h"

#include <algorithm>

namespace {
constexpr std::int64_t kTop = 65535;
}

std::uint32_t alsaToMixerValue(long level, long minimum, long maximum)
{
    if (maximum <= minimum)
        return 0;
    const std::int64_t range = std::int64_t{maximum} - minimum;
    const std::int64_t step = std::clamp<std::int64_t>(std::int64_t{level} - minimum, 0, range);
    return static_cast<std::uint32_t>((step * kTop * 2 + range) / (range * 2));
}

long alsaFromMixerValue(std::uint32_t value, long minimum, long maximum)
{
    if (maximum <= minimum)
        return minimum;
    const std::int64_t range = std::int64_t{maximum} - minimum;
    const std::int64_t v = std::min<std::int64_t>(value, kTop);
    return static_cast<long>(minimum + (v * range * 2 + kTop) / (kTop * 2));
}
