#pragma once
// Shows a change of the master level on the screen: as a desktop notification where a notification
// server is on the session bus, otherwise in the program's own level window near the tray icon.

#include "tray/LevelNotifier.h"

#include <QIcon>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

class LevelWindow;

class LevelDisplay : public QObject
{
    Q_OBJECT
public:
    // busAddress empty: the session bus.
    explicit LevelDisplay(const QString& busAddress = {}, QObject* parent = nullptr);
    ~LevelDisplay() override;

    // picture: the speaker picture of the own window (the tray's picture of that mute state).
    void show(const LevelShown& level, const QIcon& picture);

    // The tray icon's place on the screen; an empty rectangle when unknown.
    std::function<QRect()> anchor;

    LevelWindow* window() const { return m_window.get(); }

private:
    void showWindow(const LevelShown& level, const QIcon& picture);

    LevelNotifier* m_notifier;
    std::unique_ptr<LevelWindow> m_window;
    QIcon m_lastPicture;
};
