#pragma once
// A desktop notification server of the test's own on a private bus: it answers
// org.freedesktop.Notifications as a real one does (a new id for a new notification, the same id for
// one replaced) and keeps every Notify call for the test to look at.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout = 0;
        uint answeredId = 0;
    };

    NotificationServer() = default;
    ~NotificationServer() override;

    // Connects to the bus at address and takes the service's name; false when that failed.
    bool start(const QString& address);
    const std::vector<Call>& calls() const { return m_calls; }
    // Closes a notification as a server does when it expires or the user dismisses it; a later
    // replacement of it is taken as a new notification.
    void closeNotification(uint id);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);
    void CloseNotification(uint id);

signals:
    void NotificationClosed(uint id, uint reason);

private:
    QString m_connection;
    std::vector<Call> m_calls;
    uint m_lastId = 0;
    std::vector<uint> m_closed;
};
