#pragma once
// The start lock: while a start holds it, it alone asks for a running instance and, finding none,
// becomes it; the instance then holds it as long as it runs. On POSIX an flock on a file in the
// instance folder, which the kernel lets go of when the holder ends however it ends, so no file left
// behind can refuse a start; on Windows a file opened without sharing that goes when its handle closes.

#include <QString>
#include <memory>

class StartLock
{
public:
    static constexpr int kPollMs = 20;

    explicit StartLock(const QString& path);
    ~StartLock();
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    // Waits up to waitMs for the lock; false when another start kept it, or the file could not be
    // had (error() says why).
    bool tryLock(int waitMs);
    void unlock();
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    // Whether a process holds the lock file at path (one of this user's, never created here).
    static bool heldAt(const QString& path);

private:
    bool open();

    QString m_path;
    QString m_error;
#ifdef _WIN32
    void* m_handle = nullptr; // the open lock file
#else
    int m_fd = -1;
#endif
};
