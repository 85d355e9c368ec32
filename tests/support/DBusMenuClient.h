#pragma once
// A com.canonical.dbusmenu client as a tray host is one: it reads the layout, asks AboutToShow,
// sends "clicked" and hears of changes. Calls wait for their reply while the event loop runs, so that
// the program under test (which may be in this process) answers meanwhile.

#include "tray/DBusMenuTypes.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

class DBusMenuClient : public QObject
{
    Q_OBJECT
public:
    DBusMenuClient(const QDBusConnection& bus, const QString& service, const QString& path);

    // The whole tree (GetLayout(0, -1, [])); empty when the call failed.
    std::optional<DBusMenuLayoutItem> layout();
    uint revision() const { return m_revision; }
    std::optional<bool> aboutToShow(int id);
    bool click(int id);
    QVariant menuProperty(const char* name);

    // The id of the first item whose label, without its access key mark, is text; -1 when none.
    static int find(const DBusMenuLayoutItem& tree, const QString& text);
    static const DBusMenuLayoutItem* item(const DBusMenuLayoutItem& tree, int id);
    static QString plainLabel(const QVariantMap& properties);
    // The shortcut property as it arrives (a D-Bus argument inside the map).
    static DBusMenuShortcut shortcut(const QVariantMap& properties);

    int layoutUpdates = 0;
    int propertyUpdates = 0;
    QList<DBusMenuItem> lastUpdated;

private slots:
    void onLayoutUpdated(uint revision, int parent);
    void onItemsPropertiesUpdated(const QDBusMessage& message);

private:
    QDBusMessage send(const QString& method, const QVariantList& args);

    QDBusConnection m_bus;
    QString m_service, m_path;
    uint m_revision = 0;
};
