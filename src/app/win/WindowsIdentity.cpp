#include "app/win/WindowsIdentity.h"

#include <sddl.h>

#include <vector>

namespace {

// The token's user as a string SID; empty when it cannot be read.
QString userOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    LPWSTR text = nullptr;
    QString sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

} // namespace

namespace WindowsIdentity {

QString currentUserSid()
{
    return userOf(GetCurrentProcess());
}

DWORD currentSessionId()
{
    DWORD session = 0;
    return ProcessIdToSessionId(GetCurrentProcessId(), &session) ? session : 0;
}

bool pipeServerRunsAs(HANDLE pipe, const QString& userSid)
{
    ULONG pid = 0;
    if (userSid.isEmpty() || !GetNamedPipeServerProcessId(pipe, &pid))
        return false;
    // The limited right is enough for the token of a process of one's own.
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return false;
    const QString owner = userOf(process);
    CloseHandle(process);
    return owner == userSid;
}

} // namespace WindowsIdentity
