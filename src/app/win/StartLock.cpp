#include "app/StartLock.h"

#include <QDir>

#include <windows.h>

// A file of ours opened without sharing: Windows closes the handle however the holder ends, and the
// file goes with the handle, so nothing left behind can refuse a start.
StartLock::StartLock(const QString& path) : m_path(path) {}

StartLock::~StartLock()
{
    unlock();
}

bool StartLock::tryLock(int waitMs)
{
    if (m_handle)
        return true;
    m_error.clear();
    const std::wstring native = QDir::toNativeSeparators(m_path).toStdWString();
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const HANDLE file =
            CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_handle = file;
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) {
            m_error = QStringLiteral("cannot open the start lock %1 (error %2)")
                          .arg(QDir::toNativeSeparators(m_path))
                          .arg(error);
            return false;
        }
        if (GetTickCount64() - start >= static_cast<ULONGLONG>(waitMs))
            return false;
        Sleep(kPollMs);
    }
}

void StartLock::unlock()
{
    if (m_handle)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool StartLock::heldAt(const QString&)
{
    return false; // the lock's place never moves on Windows
}
