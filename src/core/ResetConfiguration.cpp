#include "core/ResetConfiguration.h"

#include <QFile>
#include <QFileInfo>

bool resetConfiguration(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}
