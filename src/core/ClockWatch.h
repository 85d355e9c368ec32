#pragma once
#include <QObject>
#include <QString>

class QSocketNotifier;

// Tells when the wall clock or the local time zone changed under the running program: the clock set
// by hand or by time synchronisation, a resume from suspend (timers that count elapsed time stood
// still meanwhile) and a new /etc/localtime. It costs no wake-up until one of these happens. Where the
// system offers none of this it stays silent.
class ClockWatch : public QObject
{
    Q_OBJECT
public:
    // zoneFolder: where the local time zone's link "localtime" lives.
    explicit ClockWatch(QObject* parent = nullptr, const QString& zoneFolder = QStringLiteral("/etc"));
    ~ClockWatch() override;

signals:
    void changed();

private:
    bool armJumpAlarm();
    void onJump();
    void onZoneFolder();

    int m_jumpFd = -1; // a wall-clock alarm that never rings, cancelled by every jump of the clock
    int m_zoneFd = -1; // inotify on the zone folder, for the local time zone's link
    QSocketNotifier* m_jump = nullptr;
    QSocketNotifier* m_zone = nullptr;
};
