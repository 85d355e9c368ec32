#pragma once
// Which program is behind a connection on the bus (the host that called us), by its process name:
// the bus tells the process id, /proc tells the name. Asked without waiting, kept per connection.
// The hosts that registered are looked up as they appear, before they call: a call from a helper
// that has already gone by then is taken as theirs.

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

    // Looks up the programs that own a host's name (org.kde.StatusNotifierHost-…), or else the
    // watcher's, once each; asked again while a look-up is out, it looks once more after it.
    void learnHosts();
    // The program of the host that registered last; empty while none is known.
    QString hostProgram() const { return m_hostProgram; }

    // The name in /proc/<pid>/comm; empty when there is none.
    static QString processName(quint32 pid);
    // Tests stand in for /proc.
    std::function<QString(quint32 pid)> processNameOf = &BusPeerProgram::processName;

private:
    void finish(const QString& connection, const QString& program);
    void onNames(const QStringList& names);
    void learnOwner(const QString& name, bool isHost);

    QDBusConnection m_bus;
    QHash<QString, QString> m_known;
    QHash<QString, std::vector<std::function<void(const QString&)>>> m_waiting;
    QString m_hostProgram;
    bool m_hostKnownByName = false; // m_hostProgram owns a host's name, not only the watcher's
    bool m_learning = false;
    bool m_learnAgain = false;
};
