// The Profiles.names reader over any bytes, and the write-back: only the ten slots are read, what is
// saved stays within the reader's bound and reads back as the records saved (their names cut to the
// writer's limits), what is saved is never taken for a damaged file, and a second round changes nothing
// more.

#include "FuzzCheck.h"
#include "core/ProfileLineNames.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(ProfileLineLimits::kMaxFileBytes))
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProfileLineRecords read = ReadProfileLineNames(input);
    const QByteArray written = FormatProfileLineNames(read);
    FUZZ_CHECK(written.size() <= ProfileLineLimits::kMaxFileBytes);
    // A file of ours that the next save took for damaged would never be saved again.
    FUZZ_CHECK(ProblemOfProfileLineNames(written).isEmpty());
    const ProfileLineRecords back = ReadProfileLineNames(written);
    for (std::size_t slot = 0; slot < read.size(); ++slot) {
        FUZZ_CHECK(back[slot].has_value() == read[slot].has_value());
        if (!read[slot])
            continue;
        FUZZ_CHECK(back[slot]->lines.size() ==
                   std::min(read[slot]->lines.size(), ProfileLineLimits::kMaxLines));
        for (const QString& name : back[slot]->lines)
            FUZZ_CHECK(name.size() <= ProfileLineLimits::kMaxNameChars);
    }
    FUZZ_CHECK(FormatProfileLineNames(back) == written);
    return 0;
}
