#pragma once
// Whether a StatusNotifierItem host is there to show an item: a org.kde.StatusNotifierWatcher on the
// session bus that says a host has registered with it. Followed as watchers come and go (a panel
// restart) and as hosts register.

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

class StatusNotifierHostWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQueryTimeoutMs = 1000; // a hung watcher must not freeze the program for long

    explicit StatusNotifierHostWatch(const QDBusConnection& bus, QObject* parent = nullptr);

    bool available() const { return m_available; }

signals:
    // A watcher with a host appeared (also a new watcher after a restart): items register with it now.
    void hostReady();
    // No watcher, or one without a host.
    void hostGone();

private slots:
    void onHostSignal(); // QtDBus connects bus signals by slot name only

private:
    void onOwnerChanged();
    bool queryHost() const;

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_available = false;
};
