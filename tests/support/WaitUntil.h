#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// Polls until done() or ms have passed, running this thread's events between polls so that queued
// signals (a back end's "changed") arrive meanwhile.
inline bool waitUntil(const std::function<bool()>& done, int ms = 2000, int pollMs = 10)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollMs);
        QThread::msleep(pollMs);
    }
    return true;
}
