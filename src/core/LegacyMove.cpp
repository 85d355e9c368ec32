#include "core/LegacyMove.h"

#include "core/AtomicWrite.h"
#include "core/ConfigFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool copyWhole(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    return writeFileAtomically(to, bytes);
}

} // namespace

LegacyMoveResult moveLegacyConfiguration(const QString& legacyPath, const QString& configPath)
{
    if (!FileExists(legacyPath))
        return LegacyMoveResult::NoLegacyFile;
    const QFileInfo config(configPath);
    if (config.exists() || config.isSymLink())
        return LegacyMoveResult::ConfigAlreadyThere;
    if (!copyWhole(legacyPath, configPath))
        return LegacyMoveResult::CopyFailed;
    if (!QFile::remove(legacyPath))
        return LegacyMoveResult::DeleteFailed;
    return LegacyMoveResult::Moved;
}
