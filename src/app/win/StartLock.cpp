#include "app/StartLock.h"

#include <QLockFile>

StartLock::StartLock(const QString& path) : m_path(path), m_lock(std::make_unique<QLockFile>(path)) {}

StartLock::~StartLock() = default;

bool StartLock::tryLock(int waitMs)
{
    return m_lock->tryLock(waitMs);
}

void StartLock::unlock()
{
    if (m_lock->isLocked())
        m_lock->unlock();
}

bool StartLock::heldAt(const QString&)
{
    return false; // the lock's place never moves on Windows
}
