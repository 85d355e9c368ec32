#include "app/InstanceFolder.h"

#include <QDir>
#include <QStandardPaths>

// Qt's local socket is a named pipe in the session's own namespace; only the start lock needs the
// folder, the user's own local application data.
InstanceFolder InstanceFolder::prepare(const QProcessEnvironment&, const QString&)
{
    InstanceFolder result;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        result.error = QStringLiteral("no folder for the start lock");
    else
        result.path = folder;
    return result;
}
