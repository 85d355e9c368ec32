// The Sonabar.conf reader over any bytes, and the write-back over them: what is saved stays within the
// reader's bound and reads back as the settings saved, whatever else the file held, is never taken for a
// file the next save must leave alone, and saving the same settings again changes nothing.

#include "FuzzCheck.h"
#include "core/ExtraConfigFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(ExtraConfigLimits::kMaxFileBytes))
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ExtraSettings read;
    ReadExtraSettings(input, read);
    for (int bits = 0; bits < 8; ++bits) {
        const ExtraSettings saved{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        const QByteArray written = FormatExtraSettings(input, saved);
        FUZZ_CHECK(written.size() <= ExtraConfigLimits::kMaxFileBytes);
        FUZZ_CHECK(ProblemOfExtraSettings(written).isEmpty()); // or the next save would keep it for ever
        ExtraSettings back{!saved.MediaKeys, !saved.ShowLevelChanges, !saved.ApplicationIcons};
        ReadExtraSettings(written, back);
        FUZZ_CHECK(back == saved);
        FUZZ_CHECK(FormatExtraSettings(written, saved) == written);
    }
    return 0;
}
