#pragma once
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class BusPeerProgram;
class DBusMenuExporter;
class MenuSource;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QWidget;
class StatusNotifierHostWatch;
class StatusNotifierItem;
class TrayReleaseFilter;
class WheelSteps;

// The notification-area icon: two pictures by master mute, a tip of at most 63 characters. The left
// button shows the mixer, the right one opens the pop-up menu, the middle one toggles the master mute
// and the wheel steps the master level, each at the button's release.
//
// Where a StatusNotifierItem host is on the session bus (most panels, and the only tray on Wayland)
// the icon is an item of our own on the bus; otherwise Qt's icon in an XEmbed tray. It follows the
// host as panels restart. Without either the program runs on without an icon. Windows' notification
// area is always Qt's icon.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxTip = 63;
    // A panel that restarts takes its host away for a moment; only a longer absence brings the
    // XEmbed icon.
    static constexpr int kHostGraceMs = 2000;
    // How often the bus connection is looked at: one the bus ended is replaced.
    static constexpr int kBusCheckMs = 2000;

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // A removal followed by an add in the same turn of the event loop (a new picture) changes the
    // icon in place, so that it keeps its place in the tray.
    void AddTrayIcon(QWidget* window, QMenu* menu);
    void SetTrayTip(const QString& text);
    void RemoveTrayIcon();
    // The master's line and level ("Speakers 52 %"), shown beneath the tip by hosts of bus items.
    void setLevelText(const QString& text);
    QString levelText() const { return m_levelText; }
    bool isShown() const { return m_shown; }
    QString tip() const { return m_tip; }
    QIcon icon() const { return m_icon; }
    // Qt's icon, once it has been used; the bus name of our item while it is on the bus.
    QSystemTrayIcon* trayIcon() const { return m_qtIcon; }
    QString statusNotifierService() const;
    // Where the icon is on the screen: Qt's icon's place, or for a bus item the point of the host's last
    // click or wheel turn (as hosts report it); empty when unknown.
    QRect geometry() const;

    // Whether the desktop has a notification area at all; tests stand in for either kind of desktop.
    // Until the bus has answered which kind of icon to use, the area counts as there.
    std::function<bool()> systemTrayAvailable;
    // Once, when the bus's answers have decided the kind of icon after AddTrayIcon: systemTrayAvailable
    // is certain from then. Not called when it was certain at once.
    std::function<void()> onSettled;

    std::function<void()> onShowMixer;
    std::function<void(QPoint at)> onPopUpMenu; // at: the click's screen position
    std::function<void()> onToggleMute;
    std::function<void(int percent)> onStepLevel; // the master level up (> 0) or down by whole percent
    // The user's "Reverse Tray Wheel": for a host whose wheel still turns the wrong way.
    std::function<bool()> wheelReversed;

    // The menu a StatusNotifierItem host draws itself (com.canonical.dbusmenu); without one, hosts ask
    // for ContextMenu and get onPopUpMenu. Set before the icon is added.
    void setMenuSource(MenuSource* source);
    DBusMenuExporter* menuExporter() const { return m_menuExporter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind
    {
        None,
        Item,    // our StatusNotifierItem on the session bus
        XEmbed,  // Qt's QSystemTrayIcon
        Pending, // added, waiting for the watcher's first answer: neither is shown yet
    };

    bool hostAvailable() const;
    // Chooses the kind of icon the first time it is added (on Windows always Qt's).
    void watchHosts();
    void createHostWatch();
    // Every kBusCheckMs once hosts are watched: a lost connection is dropped and replaced, its
    // replacement asked for again at each check until the bus takes it.
    void checkBus();
    void dropBus();
    void reconnectBus();
    void useKind(Kind kind);
    void scheduleSync();
    void sync();
    void syncItem();
    void syncQtIcon();
    void createQtIcon();
    void createItem();
    void onItemFailed();
    void tellSettled();
    void onHostReady();
    void onHostGone();
    void released(Qt::MouseButton button, QPoint at);
    void wheel(int units);
    void hostScroll(int delta, const QString& caller);
    BusPeerProgram* peers();
    void noteHostPoint(QPoint at);
    void popUp(QPoint at);

    Kind m_kind = Kind::None;
    bool m_shown = false;
    bool m_syncPending = false;
    bool m_settledTold = false;
    QIcon m_icon;
    QString m_tip;
    QString m_levelText;
    std::optional<QPoint> m_hostPoint; // the bus item's host's last click or wheel, screen coordinates
    QSystemTrayIcon* m_qtIcon = nullptr;
    StatusNotifierItem* m_item = nullptr;
    StatusNotifierHostWatch* m_hostWatch = nullptr;
    TrayReleaseFilter* m_releaseFilter = nullptr;
    QTimer* m_hostGrace = nullptr;
    DBusMenuExporter* m_menuExporter = nullptr;
    BusPeerProgram* m_peers = nullptr;
    QString m_busName; // our own connection after the first one was lost; empty: the session bus
    QTimer* m_busCheck = nullptr;
    bool m_reconnecting = false;
    std::unique_ptr<WheelSteps> m_wheel;
};
