#include "core/LegacyMove.h"

#include "core/AtomicWrite.h"
#include "core/ConfigLayout.h"
#include "core/SafeFileRead.h"

LegacyMoveResult moveLegacyConfiguration(const QString& legacyPath, const QString& configPath)
{
    // A device, a pipe or an oversized file there is not a configuration file and stays where it is.
    const SafeFileRead::Result legacy = SafeFileRead::read(legacyPath, ConfigLayout::kMaxFileBytes);
    if (legacy.status != SafeFileRead::Status::Read)
        return LegacyMoveResult::NoLegacyFile;
    if (SafeFileRead::isPresent(configPath))
        return LegacyMoveResult::ConfigAlreadyThere;
    if (!writeFileAtomically(configPath, legacy.bytes, ConfigLayout::kMaxFileBytes))
        return LegacyMoveResult::CopyFailed;
    if (!removeFileOrLink(legacyPath))
        return LegacyMoveResult::DeleteFailed;
    return LegacyMoveResult::Moved;
}
