#pragma once
// The values com.canonical.dbusmenu carries, as QtDBus marshals them: an item's id with its
// properties (ia{sv}), the layout tree ((ia{sv}av), each child a variant holding the same), the names
// of properties an item lost (ias) and one event of a group (isvu).

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariantMap>

struct DBusMenuItem
{
    int id = 0;
    QVariantMap properties;
};

struct DBusMenuItemKeys
{
    int id = 0;
    QStringList names;
};

struct DBusMenuLayoutItem
{
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

struct DBusMenuEvent
{
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

// A shortcut as the protocol spells it: each key of a chord, modifiers first ("Control", "F12").
using DBusMenuShortcut = QList<QStringList>;

Q_DECLARE_METATYPE(DBusMenuItem)
Q_DECLARE_METATYPE(DBusMenuItemKeys)
Q_DECLARE_METATYPE(DBusMenuLayoutItem)
Q_DECLARE_METATYPE(DBusMenuEvent)

// Once per process, before an object using them goes on the bus or a reply is read.
void registerDBusMenuTypes();

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& item);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemKeys& keys);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemKeys& keys);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& event);
