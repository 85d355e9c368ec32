#include "app/InstanceFolder.h"

#include "app/win/WindowsIdentity.h"

#include <QDir>
#include <QStandardPaths>

// The start lock sits in the user's own local application data (never roaming, never shared); the
// instance channel is a named pipe, whose names are machine-wide.
InstanceFolder InstanceFolder::prepare(const QProcessEnvironment&, const QString&)
{
    InstanceFolder result;
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = local.isEmpty() ? QString() : local + QStringLiteral("/Sonabar");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        result.error = QStringLiteral("no folder for the start lock");
    else
        result.path = folder;
    return result;
}

// Named after the user and the Windows session: the same user at the console and over Remote Desktop
// has two desktops, each with its own Sonabar.
QString InstanceFolder::socketFor(const QString& key) const
{
    return QStringLiteral("\\\\.\\pipe\\%1-%2-%3")
        .arg(key, WindowsIdentity::currentUserSid())
        .arg(WindowsIdentity::currentSessionId());
}
