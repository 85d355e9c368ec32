#pragma once
// Moves a configuration file from the old location to the current one, never losing it.

#include <QString>

enum class LegacyMoveResult
{
    NoLegacyFile,
    ConfigAlreadyThere, // both are left as they are
    Moved,
    CopyFailed,   // the legacy file stays; nothing is left at the new place
    DeleteFailed, // the copy is in place and the legacy file stays too
};

// Only when the legacy file is a regular file that can be read, no larger than a configuration file can
// be, and nothing at all is at configPath (not even a file that cannot be read, which a copy would
// overwrite). The copy is written whole or not at all.
LegacyMoveResult moveLegacyConfiguration(const QString& legacyPath, const QString& configPath);
