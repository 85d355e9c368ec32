#pragma once
// Sonabar.conf: the settings beyond Sonabar.ini, in the INI format QSettings writes ("[General]",
// "MediaKeys=true"), read at start and written at shutdown together with Sonabar.ini, both through the
// file layer.

#include "core/ExtraSettings.h"

#include <QByteArray>
#include <QString>

namespace ExtraConfigLimits {
// Far above what the settings need; a larger file is not read, and what this program writes keeps
// below it by leaving out keys of later versions from the end.
inline constexpr qint64 kMaxFileBytes = 64 * 1024;
} // namespace ExtraConfigLimits

// Takes what the file holds; a missing file, a missing key or a value that is not a Boolean leaves the
// caller's value. Only a regular file of at most kMaxFileBytes is read.
void LoadExtraSettings(const QString& path, ExtraSettings& extras);
// The same reading over the file's bytes.
void ReadExtraSettings(const QByteArray& bytes, ExtraSettings& extras);

// Replaces the file as a whole or not at all (creating its folder when needed). Keys this version does
// not know, written by a later one, stay in the file. A file there that cannot be understood (larger
// than kMaxFileBytes, or not UTF-8 text) is not replaced: the save fails and keptBecause gets why.
bool SaveExtraSettings(const QString& path, const ExtraSettings& extras, QString* keptBecause = nullptr);
// Why bytes are no file that SaveExtraSettings may replace (its lines are kept as text, which bytes that
// are none would lose); empty when they are one. What FormatExtraSettings writes always is.
QString ProblemOfExtraSettings(const QByteArray& bytes);
// What SaveExtraSettings writes over a file that held old.
QByteArray FormatExtraSettings(const QByteArray& old, const ExtraSettings& extras);
