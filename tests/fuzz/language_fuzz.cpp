// The language file reader over any bytes: never more captions than entries, never a caption longer
// than the cut, and every caption reaches its targets.

#include "FuzzCheck.h"
#include "core/UiTexts.h"
#include "extras/LanguageFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(LanguageLimits::kMaxFileBytes))
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LanguageTexts texts = ReadLanguageBytes(input);
    FUZZ_CHECK(texts.captions.size() <= static_cast<std::size_t>(LanguageTable::kCaptionCount));
    for (const QString& caption : texts.captions) {
        FUZZ_CHECK(caption.size() <= LanguageLimits::kMaxCaptionChars);
        FUZZ_CHECK(!caption.contains(u'}'));
    }
    UiTexts ui;
    ApplyToUiTexts(texts, ui);
    FUZZ_CHECK(texts.assignments().size() >= texts.captions.size());
    return 0;
}
