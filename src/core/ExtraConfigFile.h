#pragma once
// Sonabar.conf: the settings beyond Sonabar.ini, in the QSettings INI format, read at start and written
// at shutdown together with Sonabar.ini.

#include "core/ExtraSettings.h"

#include <QString>

// Takes what the file holds; a missing file, a missing key or a value that is not a Boolean leaves the
// caller's value.
void LoadExtraSettings(const QString& path, ExtraSettings& extras);

// Replaces the file as a whole or not at all (creating its folder when needed). Keys this version does
// not know, written by a later one, stay in the file.
bool SaveExtraSettings(const QString& path, const ExtraSettings& extras);
