#pragma once
// A D-Bus service of the test's own that never answers: it owns a name on a real bus, swallows every
// call to its objects without a reply, and floods signals of its choosing. It runs on a thread of its
// own, so it goes on while the test waits for a process.

#include <QString>
#include <QStringList>
#include <memory>

class QThread;

class SilentBusService
{
public:
    struct Signal
    {
        QString path;
        QString interface;
        QString name;
    };

    SilentBusService();
    ~SilentBusService();
    SilentBusService(const SilentBusService&) = delete;
    SilentBusService& operator=(const SilentBusService&) = delete;

    // Owns service on the bus at address; sends each of floods every intervalMs. False when the bus
    // refused the name.
    bool start(const QString& address, const QString& service, const std::vector<Signal>& floods,
               int intervalMs);
    // Calls swallowed so far.
    int swallowed() const;

private:
    class Worker;
    std::unique_ptr<QThread> m_thread;
    Worker* m_worker = nullptr;
};
