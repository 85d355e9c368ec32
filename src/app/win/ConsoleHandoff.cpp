// The companion names an inheritable event in SONABAR_STARTED_EVENT (its handle, in decimal).
#include "app/ConsoleHandoff.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iterator>

namespace {

constexpr wchar_t kStartedVariable[] = L"SONABAR_STARTED_EVENT";

// The standard stream onto NUL, for the C runtime and for Windows: nothing left writes into the pipe,
// and no later handle of the same number is taken for it.
void detach(FILE* stream, DWORD which)
{
    std::fflush(stream);
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "NUL", "w", stream) != 0)
        return;
    SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
}

} // namespace

void ConsoleHandoff::programRunning()
{
    wchar_t value[32];
    const DWORD n = GetEnvironmentVariableW(kStartedVariable, value, static_cast<DWORD>(std::size(value)));
    if (n == 0 || n >= std::size(value))
        return;
    // Not for the programs that Sonabar starts.
    SetEnvironmentVariableW(kStartedVariable, nullptr);
    wchar_t* end = nullptr;
    const unsigned long long handle = std::wcstoull(value, &end, 10);
    if (end == value || *end != L'\0' || handle == 0)
        return;
    detach(stdout, STD_OUTPUT_HANDLE);
    detach(stderr, STD_ERROR_HANDLE);
    const auto started = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
    SetEvent(started);
    CloseHandle(started);
}
