#include "session/StripIcon.h"

#include <array>

namespace StripIcon {

namespace {

struct Prefix
{
    const char* letters;
    int icon;
};

// First match wins; a two-letter name "CD" or "PC" is its own prefix.
constexpr std::array<Prefix, 19> kPrefixes{{
    {"VOL", 0}, {"MAI", 0}, {"MAS", 0},  {"WAV", 1},  {"MID", 2},  {"SYN", 2}, {"CD ", 3},
    {"CD", 3},  {"LIN", 4}, {"MIC", 5},  {"PC ", 6},  {"PC", 6},   {"INT", 6}, {"VOI", 7},
    {"DIC", 8}, {"SPE", 9}, {"AUX", 10}, {"MOD", 11}, {"VID", 12},
}};

} // namespace

int ChooseStripIcon(int strip, int sourceCount, const QString& lineName, bool streamSources)
{
    if (strip == sourceCount + 2)
        return kBass;
    if (strip == sourceCount + 1)
        return kTreble;
    if (strip == 0 && streamSources)
        return kSpeakers;
    const QString head = lineName.left(3).toUpper();
    for (const Prefix& p : kPrefixes) {
        if (head == QLatin1String(p.letters))
            return p.icon;
    }
    return kOther;
}

} // namespace StripIcon
