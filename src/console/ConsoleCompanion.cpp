// sonabar.com: the command line of the Windows program in cmd and PowerShell. Both pick sonabar.com
// before sonabar.exe for "sonabar", and wait for a console program, not for a GUI one. It starts
// sonabar.exe beside it with the same arguments, relays what that prints and returns its exit code;
// when that start becomes the running program, it returns 0 as soon as the program is up (the program
// signals an event whose handle it finds in SONABAR_STARTED_EVENT, then lets go of the pipes).
#include <windows.h>

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kStartedVariable[] = L"SONABAR_STARTED_EVENT";
// The pipes stay open after the program is up or gone only if something it started holds them.
constexpr DWORD kDrainMs = 3000;

struct Relay
{
    HANDLE from = nullptr; // our end of the pipe
    HANDLE to = nullptr;   // our own standard output or error
};

void write(HANDLE to, const char* bytes, DWORD size)
{
    if (size == 0 || to == nullptr || to == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    if (GetConsoleMode(to, &mode)) {
        // The program prints in the ANSI code page; a console shows its own (OEM) one.
        const int wide = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(size), nullptr, 0);
        if (wide > 0) {
            auto* text = static_cast<wchar_t*>(
                HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(wide) * sizeof(wchar_t)));
            if (text) {
                MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(size), text, wide);
                DWORD written = 0;
                WriteConsoleW(to, text, static_cast<DWORD>(wide), &written, nullptr);
                HeapFree(GetProcessHeap(), 0, text);
                return;
            }
        }
    }
    for (DWORD done = 0, n = 0; done < size; done += n)
        if (!WriteFile(to, bytes + done, size - done, &n, nullptr) || n == 0)
            return;
}

// Whole lines at a time, so that no character of a multi-byte code page is cut in two.
DWORD WINAPI relay(void* argument)
{
    const Relay& r = *static_cast<Relay*>(argument);
    char buffer[8192];
    DWORD kept = 0;
    for (DWORD n = 0;
         ReadFile(r.from, buffer + kept, static_cast<DWORD>(sizeof buffer - kept), &n, nullptr) && n > 0;) {
        kept += n;
        DWORD line = kept;
        while (line > 0 && buffer[line - 1] != '\n')
            --line;
        if (line == 0 && kept < sizeof buffer)
            continue;
        if (line == 0)
            line = kept;
        write(r.to, buffer, line);
        MoveMemory(buffer, buffer + line, kept - line);
        kept -= line;
    }
    write(r.to, buffer, kept);
    return 0;
}

// Text of ours on the standard error: wide into a console, else in the ANSI code page as the program
// writes its own.
void writeError(const wchar_t* text)
{
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0, written = 0;
    const int length = static_cast<int>(wcslen(text));
    if (GetConsoleMode(err, &mode)) {
        WriteConsoleW(err, text, static_cast<DWORD>(length), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    auto* bytes =
        size > 0 ? static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(size))) : nullptr;
    if (!bytes)
        return;
    WideCharToMultiByte(CP_ACP, 0, text, length, bytes, size, nullptr, nullptr);
    write(err, bytes, static_cast<DWORD>(size));
    HeapFree(GetProcessHeap(), 0, bytes);
}

void fail(const wchar_t* what, const wchar_t* path)
{
    const DWORD error = GetLastError();
    wchar_t reason[512] = L"\r\n";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                   static_cast<DWORD>(std::size(reason)), nullptr);
    for (const wchar_t* part : {L"sonabar: ", what, L" ", path, L": ", static_cast<const wchar_t*>(reason)})
        writeError(part);
}

// sonabar.exe from the folder of this program, whatever its name was typed as. False when the path
// does not fit.
bool programBeside(wchar_t (&program)[32768])
{
    const DWORD length = GetModuleFileNameW(nullptr, program, static_cast<DWORD>(std::size(program)));
    wchar_t* dot = length > 0 && length < std::size(program) ? wcsrchr(program, L'.') : nullptr;
    const wchar_t* folder = wcsrchr(program, L'\\');
    if (!dot || !folder || dot < folder || (program + std::size(program)) - dot < 5)
        return false;
    std::wmemcpy(dot, L".exe", 5);
    return true;
}

struct Child
{
    HANDLE process = nullptr;
    HANDLE out = nullptr, err = nullptr; // our ends of its output pipes
    HANDLE started = nullptr;            // set by the program once it is up as the running one
};

// Starts the program with our command line as it was typed (the help names what the user typed), its
// outputs into pipes. False (GetLastError tells why) when it could not be started.
bool start(wchar_t* program, Child& child)
{
    const wchar_t* typed = GetCommandLineW();
    const size_t size = wcslen(typed) + 1;
    auto* line = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, size * sizeof(wchar_t)));
    if (!line)
        return false;
    std::wmemcpy(line, typed, size);

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outWrite, errWrite;
    if (!CreatePipe(&child.out, &outWrite, &inheritable, 0) ||
        !CreatePipe(&child.err, &errWrite, &inheritable, 0))
        return false;
    SetHandleInformation(child.out, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(child.err, HANDLE_FLAG_INHERIT, 0);
    child.started = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
    if (!child.started)
        return false;
    wchar_t value[32];
    swprintf(value, std::size(value), L"%llu",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(child.started)));
    value[std::size(value) - 1] = L'\0';
    SetEnvironmentVariableW(kStartedVariable, value);

    // Only these three handles go to the program, none else this process may hold.
    HANDLE inherited[] = {outWrite, errWrite, child.started};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    auto* list = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(HeapAlloc(GetProcessHeap(), 0, listSize));
    if (!list || !InitializeProcThreadAttributeList(list, 1, 0, &listSize) ||
        !UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                                   nullptr, nullptr))
        return false;
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = outWrite;
    startup.StartupInfo.hStdError = errWrite;
    startup.lpAttributeList = list;
    PROCESS_INFORMATION started{};
    // Out of the shell's job where it may leave it: a terminal that ends its job on closing would take
    // the tray program with it, which a start from Explorer would not.
    BOOL ok = CreateProcessW(program, line, nullptr, nullptr, TRUE,
                             EXTENDED_STARTUPINFO_PRESENT | CREATE_BREAKAWAY_FROM_JOB, nullptr, nullptr,
                             &startup.StartupInfo, &started);
    if (!ok && GetLastError() == ERROR_ACCESS_DENIED)
        ok = CreateProcessW(program, line, nullptr, nullptr, TRUE, EXTENDED_STARTUPINFO_PRESENT, nullptr,
                            nullptr, &startup.StartupInfo, &started);
    const DWORD error = GetLastError();
    DeleteProcThreadAttributeList(list);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    SetLastError(error);
    if (!ok)
        return false;
    CloseHandle(started.hThread);
    child.process = started.hProcess;
    return true;
}

// Relays the program's output until it ends (its exit code) or is up as the running program (0).
int relayUntilDone(const Child& child)
{
    Relay relays[] = {{child.out, GetStdHandle(STD_OUTPUT_HANDLE)},
                      {child.err, GetStdHandle(STD_ERROR_HANDLE)}};
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i)
        threads[i] = CreateThread(nullptr, 0, relay, &relays[i], 0, nullptr);
    HANDLE ends[] = {child.process, child.started};
    const DWORD ended = WaitForMultipleObjects(2, ends, FALSE, INFINITE);
    if (threads[0] && threads[1])
        WaitForMultipleObjects(2, threads, TRUE, kDrainMs);
    DWORD code = 1;
    if (ended == WAIT_OBJECT_0 + 1)
        return 0; // the program is up and keeps running
    if (ended != WAIT_OBJECT_0 || !GetExitCodeProcess(child.process, &code))
        return 1;
    return static_cast<int>(code);
}

} // namespace

int main()
{
    wchar_t program[32768];
    if (!programBeside(program)) {
        fail(L"cannot find", L"sonabar.exe");
        return 1;
    }
    Child child;
    if (!start(program, child)) {
        fail(L"cannot start", program);
        return 1;
    }
    return relayUntilDone(child);
}
