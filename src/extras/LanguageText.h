#pragma once
// The language file's bytes as text: UTF-8 when they are valid UTF-8 (a leading byte order mark is
// dropped), otherwise Windows-1252, the code page such files were written in.

#include <QByteArray>
#include <QString>

namespace LanguageText {

QString decode(const QByteArray& bytes);

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which 1252 leaves undefined, become the C1 controls of the same
// value, as Windows decodes them.
QString decodeWindows1252(const QByteArray& bytes);

} // namespace LanguageText
