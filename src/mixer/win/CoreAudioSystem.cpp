#include "mixer/win/CoreAudioSystem.h"

#include "mixer/win/WideText.h"

#include <windows.h>

#include <mmdeviceapi.h>

#include <cwctype>
#include <iterator>

namespace {

IMMDeviceEnumerator* createSystemEnumerator()
{
    IMMDeviceEnumerator* enumerator = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&enumerator))))
        return nullptr;
    return enumerator;
}

std::wstring imageOf(std::uint32_t processId)
{
    // The limited right is enough for the image name, also of other users' and elevated processes.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return {};
    wchar_t path[MAX_PATH * 2];
    DWORD size = static_cast<DWORD>(std::size(path));
    const bool known = QueryFullProcessImageNameW(process, 0, path, &size) != 0;
    CloseHandle(process);
    return known ? std::wstring(path, size) : std::wstring();
}

std::string systemProgramName(std::uint32_t processId)
{
    const std::wstring path = imageOf(processId);
    return path.empty() ? std::string{} : CoreAudioSystem::programNameFromPath(path);
}

std::string systemProgramFile(std::uint32_t processId)
{
    return utf8FromWide(imageOf(processId));
}

} // namespace

CoreAudioSystem CoreAudioSystem::windows()
{
    return {&createSystemEnumerator, &systemProgramName, &systemProgramFile};
}

std::string CoreAudioSystem::programNameFromPath(const std::wstring& path)
{
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (name.size() > 4) {
        std::wstring tail = name.substr(name.size() - 4);
        for (wchar_t& c : tail)
            c = static_cast<wchar_t>(std::towlower(c));
        if (tail == L".exe")
            name.resize(name.size() - 4);
    }
    return utf8FromWide(name);
}
