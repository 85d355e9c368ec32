#include "core/BitmapHeader.h"

#include <QtEndian>
#include <limits>

namespace BitmapHeader {

namespace {

constexpr quint32 kRgb = 0, kBitFields = 3;
constexpr quint32 kCoreHeaderSize = 12; // the OS/2 header with 16-bit sizes

} // namespace

bool rowsPresent(const QByteArray& head, qint64 fileSize)
{
    if (!head.startsWith("BM"))
        return true;
    if (head.size() < 26)
        return false;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const quint32 offBits = qFromLittleEndian<quint32>(b + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(b + 14);
    qint64 width = 0, height = 0;
    quint32 bitCount = 0, compression = kRgb;
    if (headerSize == kCoreHeaderSize) {
        width = qFromLittleEndian<quint16>(b + 18);
        height = qFromLittleEndian<quint16>(b + 20);
        bitCount = qFromLittleEndian<quint16>(b + 24);
    } else {
        if (head.size() < kHeadBytes)
            return false;
        width = qFromLittleEndian<qint32>(b + 18);
        // A negative height is a picture stored top row first.
        height = qAbs(qint64(qFromLittleEndian<qint32>(b + 22)));
        bitCount = qFromLittleEndian<quint16>(b + 28);
        compression = qFromLittleEndian<quint32>(b + 30);
    }
    if (compression != kRgb && compression != kBitFields)
        return true; // run-length coded: no fixed size to check
    if (width < 0)
        return false;
    // width < 2^31 and bitCount < 2^16, so the row's bits stay below 2^47.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    if (fileSize < qint64(offBits))
        return false;
    const qint64 room = fileSize - qint64(offBits);
    if (stride == 0 || height == 0)
        return true;
    // stride * height <= room, asked without forming the product.
    return height <= room / stride;
}

} // namespace BitmapHeader
