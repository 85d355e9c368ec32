#include "tray/StatusNotifierHostWatch.h"

#include "tray/StatusNotifierItem.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

StatusNotifierHostWatch::StatusNotifierHostWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    const QString service = QString::fromLatin1(StatusNotifierItem::kWatcherService);
    m_watcher = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierHostWatch::onOwnerChanged);
    for (const char* name : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus.connect(service, QString::fromLatin1(StatusNotifierItem::kWatcherPath),
                      QString::fromLatin1(StatusNotifierItem::kWatcherInterface), QString::fromLatin1(name),
                      this, SLOT(onHostSignal()));
    m_available = queryHost();
}

// A new owner is a new watcher that knows nothing of earlier items, so it is told of them even when a
// host was there all along.
void StatusNotifierHostWatch::onOwnerChanged()
{
    const bool was = m_available;
    m_available = queryHost();
    if (m_available)
        emit hostReady();
    else if (was)
        emit hostGone();
}

void StatusNotifierHostWatch::onHostSignal()
{
    const bool now = queryHost();
    if (now == m_available)
        return;
    m_available = now;
    if (now)
        emit hostReady();
    else
        emit hostGone();
}

bool StatusNotifierHostWatch::queryHost() const
{
    const QString service = QString::fromLatin1(StatusNotifierItem::kWatcherService);
    if (!m_bus.isConnected() || !m_bus.interface()->isServiceRegistered(service))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, QString::fromLatin1(StatusNotifierItem::kWatcherPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(StatusNotifierItem::kWatcherInterface)
        << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, kQueryTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}
