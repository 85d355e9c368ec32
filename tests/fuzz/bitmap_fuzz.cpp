// The bitmap header check over any header and any file size; the sanitizers watch its arithmetic.

#include "FuzzCheck.h"
#include "core/BitmapHeader.h"

#include <cstdint>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first eight bytes give the file's size, the rest its head.
    if (size < sizeof(qint64))
        return 0;
    qint64 fileSize = 0;
    std::memcpy(&fileSize, data, sizeof fileSize);
    const QByteArray head(reinterpret_cast<const char*>(data) + sizeof fileSize,
                          static_cast<qsizetype>(size - sizeof fileSize));
    const bool present = BitmapHeader::rowsPresent(head, fileSize);
    // A shorter file never holds more rows than a longer one.
    if (present && head.startsWith("BM") && fileSize < std::numeric_limits<qint64>::max())
        FUZZ_CHECK(BitmapHeader::rowsPresent(head, fileSize + 1));
    return 0;
}
