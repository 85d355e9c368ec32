#pragma once
// The level as a desktop notification (org.freedesktop.Notifications on the session bus): one
// notification, replaced in place at each change until the server closes it, with the level as its
// "value" hint so that servers draw it as a bar. Windows has no such server: there the caller's own
// window shows every level.

#include <QObject>
#include <QString>
#include <memory>

struct LevelShown
{
    int percent = 0; // 0..100
    bool muted = false;
    QString lineName;  // the master line, as the summary
    QString mutedWord; // the body while muted
};

class LevelNotifier : public QObject
{
    Q_OBJECT
public:
    // busAddress empty: the session bus.
    explicit LevelNotifier(const QString& busAddress = {}, QObject* parent = nullptr);
    ~LevelNotifier() override;

    // A session bus is there to ask for a notification server.
    bool available() const;
    // Shows the level, replacing the notification shown before. A change that comes while the server
    // has not yet answered the last one waits for that answer, so that it too replaces it; a newer one
    // takes its place. Without a server, or when it does not answer in time, failed() has the newest
    // level.
    void notify(const LevelShown& level);

    static QString iconName(const LevelShown& level);

signals:
    // The server did not take a notification: the caller shows that level another way.
    void failed(const LevelShown& level);

private slots:
    void onServerClosed(uint id, uint reason); // QtDBus connects bus signals by slot name only

private:
    class Impl;
    Impl& bus() const;

    QString m_address;
    mutable std::unique_ptr<Impl> d;
};
