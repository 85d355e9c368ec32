#include "mixer/win/SessionName.h"

#include "mixer/win/ComRef.h"
#include "mixer/win/WideText.h"

#include <shlwapi.h>

#include <iterator>

namespace {

std::wstring displayName(IAudioSessionControl* session)
{
    LPWSTR text = nullptr;
    if (FAILED(session->GetDisplayName(&text)) || !text)
        return {};
    std::wstring name = text;
    CoTaskMemFree(text);
    if (name.empty() || name.front() != L'@')
        return name;
    // "@file,-id": a text in a program's resources.
    wchar_t loaded[256];
    if (FAILED(SHLoadIndirectString(name.c_str(), loaded, static_cast<UINT>(std::size(loaded)), nullptr)))
        return {};
    return loaded;
}

} // namespace

std::string sessionIcon(IAudioSessionControl* session,
                        const std::function<std::string(std::uint32_t processId)>& programFile)
{
    LPWSTR path = nullptr;
    if (SUCCEEDED(session->GetIconPath(&path)) && path) {
        std::string icon = utf8FromWide(path);
        CoTaskMemFree(path);
        if (!icon.empty())
            return icon;
    }
    const ComRef<IAudioSessionControl2> details =
        ComRef<IAudioSessionControl>::share(session).as<IAudioSessionControl2>();
    DWORD processId = 0;
    if (details && SUCCEEDED(details->GetProcessId(&processId)) && processId != 0 && programFile)
        return programFile(processId);
    return {};
}

std::string sessionName(IAudioSessionControl* session,
                        const std::function<std::string(std::uint32_t processId)>& programName)
{
    const ComRef<IAudioSessionControl2> details =
        ComRef<IAudioSessionControl>::share(session).as<IAudioSessionControl2>();
    if (details && details->IsSystemSoundsSession() == S_OK)
        return "System Sounds";
    if (std::string name = utf8FromWide(displayName(session)); !name.empty())
        return name;
    DWORD processId = 0;
    if (details && SUCCEEDED(details->GetProcessId(&processId)) && processId != 0 && programName)
        if (std::string name = programName(processId); !name.empty())
            return name;
    return "Session";
}
