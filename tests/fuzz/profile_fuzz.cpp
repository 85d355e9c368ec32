// The profile string parser over any text: levels stay in 0..100, a formatted profile reads back as the
// entries it was made from, and a cleaned name is one a Save may store.

#include "FuzzCheck.h"
#include "session/ProfileString.h"

#include <cstdint>
#include <vector>

namespace {
constexpr int kStrips = 19;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString profile =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<ProfileEntry> entries;
    for (int strip = 0; strip < kStrips; ++strip) {
        const ProfileEntry e = profileEntry(profile, strip);
        FUZZ_CHECK(e.level >= 0 && e.level <= 100);
        FUZZ_CHECK(levelForSlider(sliderForLevel(e.level)) == e.level);
        entries.push_back(e);
    }
    const QString name = profileName(profile);
    FUZZ_CHECK(!name.contains(QChar(kProfileBullet)));
    const QString formatted = formatProfile(name, entries);
    FUZZ_CHECK(profileName(formatted) == name);
    for (int strip = 0; strip < kStrips; ++strip) {
        const ProfileEntry back = profileEntry(formatted, strip);
        FUZZ_CHECK(back.level == entries[strip].level && back.muted == entries[strip].muted);
    }
    for (int slot = 0; slot < 10; ++slot) {
        const QString cleaned = cleanProfileName(profile, slot);
        FUZZ_CHECK(!cleaned.isEmpty() && cleaned.size() <= kProfileNameMax);
        FUZZ_CHECK(!(cleaned.front() >= u'0' && cleaned.front() <= u'9'));
        for (QChar c : cleaned)
            FUZZ_CHECK(!isForbiddenNameChar(c));
        FUZZ_CHECK(!cleaned.back().isHighSurrogate());
    }
    return 0;
}
