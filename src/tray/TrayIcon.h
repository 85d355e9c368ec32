#pragma once
#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// The notification-area icon: two pictures by master mute, a tip of at most 63 characters, left release
// shows the mixer, right release opens the pop-up menu at the mouse. Without a tray the program runs on.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxTip = 63;

    explicit TrayIcon(QObject* parent = nullptr);

    void AddTrayIcon(QWidget* window, QMenu* menu);
    void SetTrayTip(const QString& text);
    void RemoveTrayIcon();
    bool isShown() const;
    QString tip() const;
    QIcon icon() const;
    // Where the icon is on the screen; empty when unknown or not shown.
    QRect geometry() const;
    QSystemTrayIcon* trayIcon() const { return m_icon; }

    // Whether the desktop has a notification area at all; tests stand in for either kind of desktop.
    std::function<bool()> systemTrayAvailable;

    std::function<void()> onShowMixer;
    std::function<void()> onPopUpMenu;

private:
    QSystemTrayIcon* m_icon = nullptr;
    QWidget* m_window = nullptr;
    QMenu* m_menu = nullptr;
};
