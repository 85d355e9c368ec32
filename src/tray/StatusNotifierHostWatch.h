#pragma once
// Whether a StatusNotifierItem host is there to show an item: a org.kde.StatusNotifierWatcher on the
// session bus that says a host has registered with it. Followed as watchers come and go (a panel
// restart) and as hosts register.
//
// The watcher is asked without waiting for it: one question at a time, with a short timeout, however
// many signals ask for one meanwhile (a hung or chattering watcher must not hold up the program).

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

class StatusNotifierHostWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQueryTimeoutMs = 1000;

    explicit StatusNotifierHostWatch(const QDBusConnection& bus, QObject* parent = nullptr);

    bool available() const { return m_available; }
    // The first answer (or its timeout) has come: until then available() is false for want of one.
    bool settled() const { return m_settled; }

signals:
    // A watcher with a host appeared (also a new watcher after a restart): items register with it now.
    void hostReady();
    // No watcher, or one without a host; also the first answer when it finds none.
    void hostGone();
    // A watcher came or went, or a host registered or left with it.
    void hostsChanged();

private slots:
    void onHostSignal(); // QtDBus connects bus signals by slot name only

private:
    void onOwnerChanged();
    void query();
    void onAnswer(QDBusPendingCallWatcher* call);

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_available = false;
    bool m_settled = false;
    bool m_asking = false;
    bool m_askAgain = false;   // a signal came while the question was out
    bool m_newWatcher = false; // the next answer is a new watcher's, which must hear of our item
};
