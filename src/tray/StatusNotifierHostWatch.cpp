#include "tray/StatusNotifierHostWatch.h"

#include "tray/StatusNotifierItem.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

StatusNotifierHostWatch::StatusNotifierHostWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected()) {
        m_settled = true;
        return;
    }
    const QString service = QString::fromLatin1(StatusNotifierItem::kWatcherService);
    m_watcher = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierHostWatch::onOwnerChanged);
    for (const char* name : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus.connect(service, QString::fromLatin1(StatusNotifierItem::kWatcherPath),
                      QString::fromLatin1(StatusNotifierItem::kWatcherInterface), QString::fromLatin1(name),
                      this, SLOT(onHostSignal()));
    query();
}

// A new owner is a new watcher that knows nothing of earlier items, so it is told of them even when a
// host was there all along.
void StatusNotifierHostWatch::onOwnerChanged()
{
    m_newWatcher = true;
    query();
    emit hostsChanged();
}

void StatusNotifierHostWatch::onHostSignal()
{
    query();
    emit hostsChanged();
}

void StatusNotifierHostWatch::query()
{
    if (m_asking) {
        m_askAgain = true;
        return;
    }
    m_asking = true;
    m_askAgain = false;
    // Without a watcher the bus itself answers at once that nobody has the name.
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(StatusNotifierItem::kWatcherService),
        QString::fromLatin1(StatusNotifierItem::kWatcherPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(StatusNotifierItem::kWatcherInterface)
        << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kQueryTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &StatusNotifierHostWatch::onAnswer);
}

void StatusNotifierHostWatch::onAnswer(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    m_asking = false;
    const QDBusPendingReply<QDBusVariant> reply = *call;
    const bool now = !reply.isError() && reply.value().variant().toBool();
    const bool changed = now != m_available || !m_settled;
    const bool tell = changed || (now && m_newWatcher);
    m_available = now;
    m_settled = true;
    // An answer to a question sent before the watcher changed does not count as the new one's.
    if (!m_askAgain)
        m_newWatcher = false;
    if (tell) {
        if (now)
            emit hostReady();
        else
            emit hostGone();
    }
    if (m_askAgain)
        query();
}
