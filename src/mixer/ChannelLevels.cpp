#include "mixer/ChannelLevels.h"

#include <algorithm>

namespace ChannelLevels {

std::uint32_t loudest(const std::vector<std::uint32_t>& channels)
{
    return channels.empty() ? 0 : *std::max_element(channels.begin(), channels.end());
}

std::vector<std::uint32_t> scaledTo(const std::vector<std::uint32_t>& channels, std::uint32_t level)
{
    const std::uint64_t top = loudest(channels);
    std::vector<std::uint32_t> out(channels.size(), level);
    if (top == 0)
        return out;
    for (std::size_t i = 0; i < channels.size(); ++i)
        out[i] = static_cast<std::uint32_t>((std::uint64_t(channels[i]) * level + top / 2) / top);
    return out;
}

bool within(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, std::uint32_t slack)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]) > slack)
            return false;
    return true;
}

std::vector<std::uint32_t> fitted(const std::vector<std::uint32_t>& values, std::size_t count)
{
    std::vector<std::uint32_t> out(count, 0);
    for (std::size_t i = 0; i < count && !values.empty(); ++i)
        out[i] = values[std::min(i, values.size() - 1)];
    return out;
}

} // namespace ChannelLevels
