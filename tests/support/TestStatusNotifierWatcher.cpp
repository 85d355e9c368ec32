#include "TestStatusNotifierWatcher.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace {

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

QString uniqueConnectionName()
{
    static int serial = 0;
    return QStringLiteral("test-watcher-%1").arg(++serial);
}

} // namespace

TestStatusNotifierWatcher::TestStatusNotifierWatcher(const QString& address)
    : m_connectionName(uniqueConnectionName()),
      m_bus(QDBusConnection::connectToBus(address, m_connectionName))
{
    m_itemWatcher =
        new QDBusServiceWatcher(QString(), m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_itemWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& service) {
        m_itemWatcher->removeWatchedService(service);
        if (m_items.removeAll(service) > 0)
            emit StatusNotifierItemUnregistered(service);
    });
}

TestStatusNotifierWatcher::~TestStatusNotifierWatcher()
{
    stop();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool TestStatusNotifierWatcher::start()
{
    if (m_started)
        return true;
    if (!m_bus.isConnected() || !m_bus.registerObject(kPath, this, QDBusConnection::ExportScriptableContents))
        return false;
    if (!m_bus.registerService(kService)) {
        m_bus.unregisterObject(kPath);
        return false;
    }
    m_started = true;
    emit StatusNotifierHostRegistered();
    return true;
}

void TestStatusNotifierWatcher::stop()
{
    if (!m_started)
        return;
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
    for (const QString& item : m_items)
        m_itemWatcher->removeWatchedService(item);
    m_items.clear();
    m_started = false;
}

void TestStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service)
{
    // An item may name itself by its object path alone; then its connection is the sender's.
    const QString name = service.startsWith(QLatin1Char('/')) ? message().service() : service;
    ++m_registrations;
    if (m_items.contains(name))
        return;
    m_items << name;
    m_itemWatcher->addWatchedService(name);
    emit StatusNotifierItemRegistered(name);
}

void TestStatusNotifierWatcher::drop(const QString& service, const QString& announcedAs)
{
    if (m_items.removeAll(service) == 0)
        return;
    m_itemWatcher->removeWatchedService(service);
    if (!announcedAs.isEmpty())
        emit StatusNotifierItemUnregistered(announcedAs);
}

void TestStatusNotifierWatcher::RegisterStatusNotifierHost(const QString&)
{
    emit StatusNotifierHostRegistered();
}
