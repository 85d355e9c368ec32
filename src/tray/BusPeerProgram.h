#pragma once
// Which program is behind a connection on the bus (the host that called us), by its process name:
// the bus tells the process id, /proc tells the name. Asked without waiting, kept per connection.

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class BusPeerProgram : public QObject
{
    Q_OBJECT
public:
    explicit BusPeerProgram(const QDBusConnection& bus, QObject* parent = nullptr);

    // done runs with the process name once it is known (at once when it is), empty when the bus or
    // the system cannot tell.
    void lookUp(const QString& connection, std::function<void(const QString& program)> done);

    // The name in /proc/<pid>/comm; empty when there is none.
    static QString processName(quint32 pid);

private:
    void finish(const QString& connection, const QString& program);

    QDBusConnection m_bus;
    QHash<QString, QString> m_known;
    QHash<QString, std::vector<std::function<void(const QString&)>>> m_waiting;
};
