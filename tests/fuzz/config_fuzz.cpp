// The configuration reader over any bytes, and the write-back: what was read is written so that it
// reads back the same (its texts up to the writer's limit, within the reader's bound), and a second
// round changes nothing more.

#include "FuzzCheck.h"
#include "core/ConfigFile.h"
#include "core/ConfigLayout.h"
#include "core/TextCodec.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

// The reader drops blanks around a value that is written without quotes.
QString withoutBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t'))
        ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t'))
        --to;
    return text.mid(from, to - from);
}

// Every field of a, in line order, against the same field of b.
template <class F>
void eachPair(const Settings& a, const WindowTwips& wa, const Settings& b, const WindowTwips& wb, F&& f)
{
    std::vector<const void*> second;
    ConfigLayout::forEachLine(b, wb, [&](int, const char*, const auto& field) {
        second.push_back(&field);
        return true;
    });
    std::size_t i = 0;
    ConfigLayout::forEachLine(a, wa, [&](int line, const char*, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        f(line, field, *static_cast<const T*>(second[i++]));
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(ConfigLayout::kMaxFileBytes))
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Settings read;
    WindowTwips window{10, 20, 6900, 1740};
    ReadConfiguration(input, read, window);

    const QByteArray written = FormatConfiguration(read, window);
    FUZZ_CHECK(written.count("\r\n") == ConfigLayout::kLines);
    FUZZ_CHECK(written.size() <= ConfigLayout::kMaxFileBytes);
    Settings again;
    WindowTwips againWindow;
    const ConfigLoadResult second = ReadConfiguration(written, again, againWindow);
    FUZZ_CHECK(second.complete());
    FUZZ_CHECK(second.linesApplied == ConfigLayout::kLines);
    eachPair(read, window, again, againWindow, [](int, const auto& first, const auto& back) {
        // A text is written up to the writer's limit.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(first)>, QString>) {
            const QString kept = TextCodec::leftWhole(first, ConfigLayout::kMaxTextChars);
            FUZZ_CHECK(back == kept || back == withoutBlanks(kept));
        } else
            FUZZ_CHECK(back == first);
    });
    Settings third;
    WindowTwips thirdWindow;
    // A second round changes nothing more.
    ReadConfiguration(FormatConfiguration(again, againWindow), third, thirdWindow);
    FUZZ_CHECK(FormatConfiguration(third, thirdWindow) == FormatConfiguration(again, againWindow));
    return 0;
}
