#pragma once
// The program's menu on the session bus as com.canonical.dbusmenu, for tray hosts that draw the menu
// themselves (xfce4-panel, waybar, KDE, GNOME's extension) instead of asking us through ContextMenu.
// Built from the same MenuSource our own QMenu is built from; a change of the source reaches the host
// as LayoutUpdated (items came or went) or ItemsPropertiesUpdated (labels, checks, enabling), once
// per turn of the event loop. A host's click runs the item as choosing it in our own menu does, after
// the reply has gone out, so a command that opens a window or ends the program never holds the host.

#include "tray/DBusMenuTree.h"
#include "tray/DBusMenuTypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QPointer>

class MenuSource;

class DBusMenuExporter : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    static constexpr const char* kPath = "/MenuBar";

    explicit DBusMenuExporter(MenuSource* source, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    // Puts the menu at kPath on bus; false when the bus refused it.
    bool publish(const QDBusConnection& bus);
    void withdraw();
    bool isPublished() const { return m_published; }
    const DBusMenuTree& tree() const { return m_tree; }

    uint Version() const { return 3; }
    QString TextDirection() const;
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout);
    Q_SCRIPTABLE QList<DBusMenuItem> GetGroupProperties(const QList<int>& ids,
                                                        const QStringList& propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const QList<DBusMenuEvent>& events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    Q_SCRIPTABLE void ItemsPropertiesUpdated(const QList<DBusMenuItem>& updatedProps,
                                             const QList<DBusMenuItemKeys>& removedProps);
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

private:
    void scheduleUpdate();
    // Reads the source again and tells the host what changed; true when anything did.
    bool update();
    bool choose(int id);
    void refuse(const QString& what);
    // ids as a set, split into the menu's items and numbers it does not have (either may be null).
    void sortOut(const QList<int>& ids, QList<int>* known, QList<int>* unknown) const;

    QPointer<MenuSource> m_source;
    QDBusConnection m_bus;
    bool m_published = false;
    bool m_updatePending = false;
    DBusMenuIds m_ids;
    DBusMenuTree m_tree;
    uint m_revision = 1;
};
