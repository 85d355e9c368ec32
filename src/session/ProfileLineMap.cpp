#include "session/ProfileLineMap.h"

std::vector<std::optional<int>> MapProfileEntries(const QStringList& saved, const QStringList& current)
{
    const int savedSources = std::max<int>(0, static_cast<int>(saved.size()) - 1);
    const int currentSources = std::max<int>(0, static_cast<int>(current.size()) - 1);
    std::vector<std::optional<int>> entries(static_cast<std::size_t>(currentSources + 3));
    entries[0] = 0;
    std::vector<bool> taken(static_cast<std::size_t>(savedSources + 1), false);
    for (int strip = 1; strip <= currentSources; ++strip) {
        for (int entry = 1; entry <= savedSources; ++entry) {
            if (!taken[static_cast<std::size_t>(entry)] && saved[entry] == current[strip]) {
                taken[static_cast<std::size_t>(entry)] = true;
                entries[static_cast<std::size_t>(strip)] = entry;
                break;
            }
        }
    }
    entries[static_cast<std::size_t>(currentSources + 1)] = savedSources + 1;
    entries[static_cast<std::size_t>(currentSources + 2)] = savedSources + 2;
    return entries;
}
