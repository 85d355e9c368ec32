#pragma once
// The menu as com.canonical.dbusmenu shows it: every item of a MenuModel under a number of its own
// (0 is the root), with the properties a host draws it from. Numbers stay with an item across
// rebuilds (by its object name; a separator by its place), so that a host that holds a number while
// the menu changes still reaches the same item.

#include "core/MenuModel.h"
#include "tray/DBusMenuTypes.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <map>
#include <vector>

// The label with its access key as the protocol marks it: "&Mute" -> "_Mute", "&&" -> "&", "_" -> "__".
QString dbusMenuLabel(const QString& label);
// "F12" -> [["F12"]], "Ctrl+Shift+M" -> [["Control", "Shift", "M"]]; empty for none or for a text that
// is no key.
DBusMenuShortcut dbusMenuShortcut(const QString& shortcut);
// Only what differs from the protocol's defaults (enabled, visible, a standard item) is given.
QVariantMap dbusMenuProperties(const MenuItem& item);

// The numbers given so far, kept for the life of the exported menu.
class DBusMenuIds
{
public:
    int idFor(const QString& key);

private:
    QHash<QString, int> m_ids;
    int m_next = 1;
};

struct DBusMenuNode
{
    QString objectName; // empty for the root and for separators
    QVariantMap properties;
    std::vector<int> children;
};

class DBusMenuTree
{
public:
    static DBusMenuTree build(const MenuModel& model, DBusMenuIds& ids);

    const DBusMenuNode* node(int id) const;
    const std::map<int, DBusMenuNode>& nodes() const { return m_nodes; }
    // The item and its descendants down to depth levels below it (-1: all), with the named properties
    // (empty: all).
    DBusMenuLayoutItem layout(int id, int depth, const QStringList& names) const;
    DBusMenuItem item(int id, const QStringList& names) const;

    // Whether the two trees have the same items in the same places (properties aside).
    bool sameLayout(const DBusMenuTree& other) const;
    // What changed from before to this tree, item by item, for ItemsPropertiesUpdated: new or changed
    // values, and the names of properties an item no longer has.
    void propertyChanges(const DBusMenuTree& before, QList<DBusMenuItem>& updated,
                         QList<DBusMenuItemKeys>& removed) const;

private:
    void add(int parent, const QString& parentKey, const std::vector<MenuItem>& items, DBusMenuIds& ids);

    std::map<int, DBusMenuNode> m_nodes;
};
