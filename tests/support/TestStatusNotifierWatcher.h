#pragma once
// A StatusNotifierWatcher of the test's own on a private bus, which also stands for a host: it keeps
// the items that register with it (dropping those whose bus name goes away), and it can be stopped
// and started again as a panel that restarts.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

class QDBusServiceWatcher;

class TestStatusNotifierWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

public:
    // Connects to the bus at address under a connection of its own.
    explicit TestStatusNotifierWatcher(const QString& address);
    ~TestStatusNotifierWatcher() override;

    // Takes the watcher's name and object; stop() lets go of both (the items are forgotten).
    bool start();
    void stop();
    QDBusConnection& bus() { return m_bus; }
    QStringList items() const { return m_items; }
    // Every RegisterStatusNotifierItem call, also those for an item it has already.
    int registrations() const { return m_registrations; }
    // Forgets an item as a host that failed to set it up does: announced as announcedAs, or silently
    // when that is empty.
    void drop(const QString& service, const QString& announcedAs);

    QStringList RegisteredStatusNotifierItems() const { return m_items; }
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

public slots:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service);
    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString& service);

signals:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierItemUnregistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierHostRegistered();
    Q_SCRIPTABLE void StatusNotifierHostUnregistered();

private:
    QString m_connectionName;
    QDBusConnection m_bus;
    QDBusServiceWatcher* m_itemWatcher = nullptr;
    QStringList m_items;
    bool m_started = false;
    int m_registrations = 0;
};
