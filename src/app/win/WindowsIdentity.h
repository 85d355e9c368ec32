#pragma once
// Who this process runs as, and who runs the other end of a named pipe: pipe names are machine-wide,
// so any local user may make one first, and only its owner tells whether to believe it.

#include <QString>

#include <windows.h>

namespace WindowsIdentity {

// This process's user as a string SID ("S-1-5-21-…"); empty when the token cannot be read.
QString currentUserSid();
// The Windows session this process runs in (the console's, or a Remote Desktop session's).
DWORD currentSessionId();
// Whether the process serving the connected pipe runs as the user of userSid (a string SID).
bool pipeServerRunsAs(HANDLE pipe, const QString& userSid);

} // namespace WindowsIdentity
