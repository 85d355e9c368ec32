#pragma once
// The tray icon as a StatusNotifierItem: the object /StatusNotifierItem on a bus name of its own,
// announced to the org.kde.StatusNotifierWatcher by the connection's unique name, which every host
// takes as it is (a well-known name must first be looked up, and a host that is slow at that may drop
// the item). A watcher that drops the item while it is still there hears of it again. The host draws
// IconPixmap and calls back Activate (left click), ContextMenu (right click), SecondaryActivate (middle
// click) and Scroll (the wheel); those calls come out as the Qt signals below. The menu goes with it as a
// com.canonical.dbusmenu object that hosts draw themselves; hosts that ask for ContextMenu instead get our
// own pop-up menu.

#include "tray/SniToolTip.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class DBusMenuExporter;
class QDBusPendingCallWatcher;
class QTimer;

class StatusNotifierItem : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ noText)
    Q_PROPERTY(QString IconName READ noText)
    Q_PROPERTY(SniPixmapList IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ noText)
    Q_PROPERTY(SniPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ noText)
    Q_PROPERTY(SniPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ noText)
    Q_PROPERTY(SniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)

public:
    static constexpr const char* kPath = "/StatusNotifierItem";
    static constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
    static constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
    static constexpr int kRegisterTimeoutMs = 2000;
    // The bus daemon's answer to a name request; later counts as a refusal.
    static constexpr int kNameTimeoutMs = 1000;
    // Registrations again after a watcher dropped the item: at most one a second, and after this many
    // list checks in a row that do not show the item, only a drop the watcher announces counts.
    static constexpr int kRegisterAgainMs = 1000;
    static constexpr int kListCheckMs = 2500;
    static constexpr int kMaxUnlisted = 5;

    explicit StatusNotifierItem(const QDBusConnection& bus, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Asks the bus for a name of its own, without waiting, and puts the object on it once the bus has
    // given it: published() then, publishFailed() when the bus refused, failed or was too slow.
    void publish();
    // Off the bus (or no longer wanted there while the bus is still answering): the host drops it.
    void withdraw();
    bool isPublished() const { return !m_service.isEmpty(); }
    bool isRequesting() const { return !m_requested.isEmpty(); }
    QString serviceName() const { return m_service; }
    // The menu that goes on the bus with the item (before publish); none: hosts ask for ContextMenu.
    void setMenu(DBusMenuExporter* menu);
    // Announces the item to the watcher (again, after the watcher restarted).
    void registerWithWatcher();
    void registerWithNewWatcher();
    // Whether a watcher's entry ("<name>", "<name>/<path>", "<name>@<path>") is this item.
    bool isNamedBy(const QString& entry) const;

    // The picture and the tip; the host hears of a change through NewIcon and NewToolTip.
    void setIcon(const QIcon& icon);
    // title: the product's name; text: the line below it (the level). Both empty: no tip.
    void setToolTipText(const QString& title, const QString& text = {});

    // D-Bus properties.
    QString Category() const { return QStringLiteral("Hardware"); }
    QString Id() const { return QStringLiteral("sonabar"); }
    QString Title() const { return QStringLiteral("Sonabar"); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    SniPixmapList IconPixmap() const { return m_pixmaps; }
    SniToolTip ToolTip() const;
    bool ItemIsMenu() const { return false; }
    QDBusObjectPath Menu() const;
    QString noText() const { return {}; }
    SniPixmapList noPixmaps() const { return {}; }

public slots:
    // D-Bus methods; x and y are where the host was clicked, in screen coordinates (0, 0 when unknown).
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);
    Q_SCRIPTABLE void ProvideXdgActivationToken(const QString& token);

signals:
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewStatus(const QString& status);

    void published();
    void publishFailed();
    void activateRequested(QPoint at);
    void secondaryActivateRequested(QPoint at);
    void contextMenuRequested(QPoint at);
    // caller: the calling host's connection on the bus, empty when not called over the bus.
    void verticalScrollRequested(int delta, const QString& caller);

private slots:
    // QtDBus connects bus signals by slot name only; not exported (ExportScriptableContents).
    void onItemUnregistered(const QString& entry);

private:
    void registerAgainSoon();
    void checkListed();
    void onNameAnswer(QDBusPendingCallWatcher* call);
    void releaseName(const QString& service);

    QDBusConnection m_bus;
    QString m_service;
    QString m_requested; // the name asked for while the bus has not answered
    bool m_wanted = false;
    QPointer<DBusMenuExporter> m_menu;
    SniPixmapList m_pixmaps;
    qint64 m_iconKey = 0;
    QString m_tip;
    QString m_tipText;
    bool m_registering = false;
    bool m_registerAgain = false;
    QTimer* m_againTimer = nullptr; // the next registration after a drop
    QTimer* m_listTimer = nullptr;  // the next look at the watcher's list
    QElapsedTimer m_lastRegister;
    int m_unlisted = 0;
};
