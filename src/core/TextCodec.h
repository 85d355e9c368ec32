#pragma once
// Windows-1252, the code page of the configuration file on every platform, and the guess used for
// the language file (UTF-8 when the bytes are valid UTF-8).

#include <QByteArray>
#include <QString>

namespace TextCodec {

// The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 controls of
// the same value, as Windows itself does, so every byte survives a decode and encode.
QString decodeWindows1252(const QByteArray& bytes);

// A character 1252 cannot hold becomes '?', one per character (a surrogate pair counts once).
QByteArray encodeWindows1252(const QString& text);

// A leading byte order mark is dropped when the text is taken as UTF-8.
QString decodeUtf8OrWindows1252(const QByteArray& bytes);

// Whether every character has its byte in 1252.
bool fitsWindows1252(const QString& text);
// The configuration file's bytes: 1252 whenever every character fits, otherwise UTF-8, so that a
// character 1252 lacks (a profile name in Greek) is kept rather than turned into '?'. A reader tells
// them apart with decodeUtf8OrWindows1252; a text whose 1252 bytes would read as UTF-8 is UTF-8 too.
QByteArray encodeWindows1252OrUtf8(const QString& text);

// The first n characters at most, a surrogate pair kept whole or left out.
QString leftWhole(const QString& text, qsizetype n);

} // namespace TextCodec
