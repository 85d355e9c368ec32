#include "window/win/FileIcon.h"

#include <QImage>
#include <QPixmap>

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace {

// Pixels: 16 and 20 at 100 %, up to 40 and 48 at 200 %.
constexpr int kSizes[] = {16, 20, 24, 32, 40, 48};

std::wstring expanded(const QString& file)
{
    const std::wstring raw = file.toStdWString();
    wchar_t out[MAX_PATH * 2];
    const DWORD n = ExpandEnvironmentStringsW(raw.c_str(), out, MAX_PATH * 2);
    return n > 0 && n <= MAX_PATH * 2 ? std::wstring(out, n - 1) : raw;
}

} // namespace

QIcon fileIcon(const IconLocation& location)
{
    const std::wstring file = expanded(location.file);
    QIcon icon;
    for (int size : kSizes) {
        HICON handle = nullptr;
        if (FAILED(SHDefExtractIconW(file.c_str(), location.index, 0, &handle, nullptr,
                                     static_cast<UINT>(MAKELONG(size, size)))) ||
            !handle)
            continue;
        const QImage image = QImage::fromHICON(handle);
        DestroyIcon(handle);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
