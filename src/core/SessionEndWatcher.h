#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a kill, a closed terminal) into a Qt signal on the GUI
// thread, so the normal shutdown runs and the session's settings are saved.
class SessionEndWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;

signals:
    void sessionEnding();

private:
    static void onSignal(int signo);
    QSocketNotifier* m_notifier = nullptr;
};
