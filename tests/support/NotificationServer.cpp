#include "NotificationServer.h"

#include <QDBusConnection>

#include <algorithm>

NotificationServer::~NotificationServer()
{
    if (!m_connection.isEmpty())
        QDBusConnection::disconnectFromBus(m_connection);
}

bool NotificationServer::start(const QString& address)
{
    m_connection = QStringLiteral("sonabar-test-notifications-") + address;
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connection);
    return bus.isConnected() &&
           bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint NotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                const QString& summary, const QString& body, const QStringList&,
                                const QVariantMap& hints, int timeout)
{
    // As Plasma does: a closed notification is not brought back by replacing it.
    const bool open =
        replacesId != 0 && std::find(m_closed.begin(), m_closed.end(), replacesId) == m_closed.end();
    const uint id = open ? replacesId : ++m_lastId;
    m_calls.push_back({appName, replacesId, appIcon, summary, body, hints, timeout, id});
    return id;
}

QStringList NotificationServer::GetCapabilities()
{
    return {QStringLiteral("body")};
}

QString NotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("Sonabar tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("test-notifications");
}

void NotificationServer::CloseNotification(uint id)
{
    closeNotification(id);
}

void NotificationServer::closeNotification(uint id)
{
    constexpr uint kExpired = 1;
    m_closed.push_back(id);
    emit NotificationClosed(id, kExpired);
}
