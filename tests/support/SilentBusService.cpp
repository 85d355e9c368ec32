#include "SilentBusService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>
#include <QTimer>
#include <atomic>

class SilentBusService::Worker : public QDBusVirtualObject
{
public:
    std::atomic<int> swallowed{0};

    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
    {
        ++swallowed;
        return true; // taken, and never answered
    }
    QString introspect(const QString&) const override { return {}; }

    bool begin(const QString& address, const QString& service, const std::vector<Signal>& floods,
               int intervalMs)
    {
        m_name = QStringLiteral("silent-%1").arg(reinterpret_cast<quintptr>(this));
        QDBusConnection bus = QDBusConnection::connectToBus(address, m_name);
        if (!bus.isConnected() ||
            !bus.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath))
            return false;
        if (!bus.registerService(service))
            return false;
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [bus, floods]() mutable {
            for (const Signal& s : floods)
                bus.send(QDBusMessage::createSignal(s.path, s.interface, s.name));
        });
        timer->start(intervalMs);
        return true;
    }
    void end() { QDBusConnection::disconnectFromBus(m_name); }

private:
    QString m_name;
};

SilentBusService::SilentBusService() = default;

SilentBusService::~SilentBusService()
{
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(
        m_worker,
        [w = m_worker] {
            w->end();
            delete w;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool SilentBusService::start(const QString& address, const QString& service,
                             const std::vector<Signal>& floods, int intervalMs)
{
    m_thread = std::make_unique<QThread>();
    m_thread->start();
    m_worker = new Worker;
    m_worker->moveToThread(m_thread.get());
    bool ok = false;
    QMetaObject::invokeMethod(
        m_worker, [&] { ok = m_worker->begin(address, service, floods, intervalMs); },
        Qt::BlockingQueuedConnection);
    return ok;
}

int SilentBusService::swallowed() const
{
    return m_worker ? m_worker->swallowed.load() : 0;
}
