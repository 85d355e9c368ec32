#include "core/BitmapHeader.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The first 34 bytes of a bitmap with a 40-byte info header.
QByteArray infoHeader(qint32 width, qint32 height, quint16 bitCount, quint32 compression = 0,
                      quint32 offBits = 54)
{
    QByteArray head(34, '\0');
    auto* b = reinterpret_cast<uchar*>(head.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(offBits, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    qToLittleEndian<qint32>(width, b + 18);
    qToLittleEndian<qint32>(height, b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(bitCount, b + 28);
    qToLittleEndian<quint32>(compression, b + 30);
    return head;
}

// The OS/2 form: a 12-byte header with 16-bit sizes.
QByteArray coreHeader(quint16 width, quint16 height, quint16 bitCount)
{
    QByteArray head(26, '\0');
    auto* b = reinterpret_cast<uchar*>(head.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(26, b + 10);
    qToLittleEndian<quint32>(12, b + 14);
    qToLittleEndian<quint16>(width, b + 18);
    qToLittleEndian<quint16>(height, b + 20);
    qToLittleEndian<quint16>(bitCount, b + 24);
    return head;
}

} // namespace

TEST(BitmapHeader, TheFileMustHoldEveryRowItsHeaderAnnounces)
{
    constexpr qint32 kHuge = 0x7FFFFFFF;
    const struct
    {
        const char* what;
        QByteArray head;
        qint64 fileSize;
        bool present;
    } rows[] = {
        // 161 x 161 at 8 bits: rows of 164 bytes.
        {"whole", infoHeader(161, 161, 8), 54 + 164 * 161, true},
        {"one byte short", infoHeader(161, 161, 8), 54 + 164 * 161 - 1, false},
        {"stored top row first", infoHeader(161, -161, 8), 54 + 164 * 161, true},
        {"32 bits", infoHeader(2, 2, 32), 54 + 16, true},
        {"no room for the pixels at all", infoHeader(2, 2, 32, 0, 1000), 54 + 16, false},
        {"negative width", infoHeader(-2, 2, 32), 1000, false},
        {"the largest sizes: products beyond 64 bits", infoHeader(kHuge, kHuge, 32), 1LL << 40, false},
        {"the largest height", infoHeader(1, static_cast<qint32>(0x80000000u), 32), 1LL << 32, false},
        {"the largest bit count", infoHeader(kHuge, 1, 0xFFFF), 1LL << 40, false},
        {"no pixels", infoHeader(0, 0, 24), 54, true},
        {"a size below any offset", infoHeader(2, 2, 8), std::numeric_limits<qint64>::min(), false},
        {"bit fields", infoHeader(4, 4, 16, 3), 54 + 32, true},
        {"bit fields short", infoHeader(4, 4, 16, 3), 54 + 31, false},
        {"run-length coded: its decoder judges", infoHeader(kHuge, kHuge, 8, 1), 60, true},
        {"OS/2 header", coreHeader(3, 3, 24), 26 + 12 * 3, true},
        {"OS/2 header short", coreHeader(3, 3, 24), 26 + 12 * 3 - 1, false},
        {"header cut short", infoHeader(2, 2, 8).left(30), 1000, false},
        {"too short to be a bitmap header", QByteArray("BM1234"), 1000, false},
        {"another format", QByteArray("\x89PNG\r\n\x1a\n"), 8, true},
        {"empty", QByteArray(), 0, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BitmapHeader::rowsPresent(row.head, row.fileSize), row.present) << row.what;
}
