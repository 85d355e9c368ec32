#pragma once
// The size check of an uncompressed Windows bitmap, from its first bytes alone: Qt's decoder takes a
// file cut short for a whole picture and fills the rest with black, so the file must hold every row
// that its header announces. Every product is checked before it is formed: header fields up to
// 2^31 would overflow 64 bits.

#include <QByteArray>

namespace BitmapHeader {

// Enough for the file header and the fields of the info header that the check reads.
constexpr qsizetype kHeadBytes = 34;

// head: the file's first bytes (up to kHeadBytes); fileSize: the whole file's size in bytes.
// True for a file that is not a bitmap (its own decoder judges it) and for a run-length coded one;
// for an uncompressed bitmap, true only when the file holds all the rows of pixels.
bool rowsPresent(const QByteArray& head, qint64 fileSize);

} // namespace BitmapHeader
