#include "core/LegacyMove.h"

#include "core/AtomicWrite.h"
#include "core/ConfigLayout.h"
#include "core/SafeFileRead.h"

#include <QFile>
#include <QFileInfo>

LegacyMoveResult moveLegacyConfiguration(const QString& legacyPath, const QString& configPath)
{
    // A device, a pipe or an oversized file there is not a configuration file and stays where it is.
    const SafeFileRead::Result legacy = SafeFileRead::read(legacyPath, ConfigLayout::kMaxFileBytes);
    if (legacy.status != SafeFileRead::Status::Read)
        return LegacyMoveResult::NoLegacyFile;
    const QFileInfo config(configPath);
    if (config.exists() || config.isSymLink())
        return LegacyMoveResult::ConfigAlreadyThere;
    if (!writeFileAtomically(configPath, legacy.bytes))
        return LegacyMoveResult::CopyFailed;
    if (!QFile::remove(legacyPath))
        return LegacyMoveResult::DeleteFailed;
    return LegacyMoveResult::Moved;
}
