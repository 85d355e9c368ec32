#include "DBusMenuClient.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace {
const QString kInterface = QStringLiteral("com.canonical.dbusmenu");
}

DBusMenuClient::DBusMenuClient(const QDBusConnection& bus, const QString& service, const QString& path)
    : m_bus(bus), m_service(service), m_path(path)
{
    registerDBusMenuTypes();
    m_bus.connect(m_service, m_path, kInterface, QStringLiteral("LayoutUpdated"), this,
                  SLOT(onLayoutUpdated(uint, int)));
    m_bus.connect(m_service, m_path, kInterface, QStringLiteral("ItemsPropertiesUpdated"), this,
                  SLOT(onItemsPropertiesUpdated(QDBusMessage)));
}

QDBusMessage DBusMenuClient::send(const QString& method, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(m_service, m_path, kInterface, method);
    m.setArguments(args);
    return m_bus.call(m, QDBus::BlockWithGui, 5000);
}

std::optional<DBusMenuLayoutItem> DBusMenuClient::layout()
{
    const QDBusMessage reply = send(QStringLiteral("GetLayout"), {0, -1, QStringList()});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return std::nullopt;
    m_revision = reply.arguments().at(0).toUInt();
    return qdbus_cast<DBusMenuLayoutItem>(reply.arguments().at(1));
}

std::optional<bool> DBusMenuClient::aboutToShow(int id)
{
    const QDBusMessage reply = send(QStringLiteral("AboutToShow"), {id});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().toBool();
}

bool DBusMenuClient::click(int id)
{
    const QDBusMessage reply =
        send(QStringLiteral("Event"),
             {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
    return reply.type() == QDBusMessage::ReplyMessage;
}

QVariant DBusMenuClient::menuProperty(const char* name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        m_service, m_path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QString::fromLatin1(name);
    const QDBusMessage reply = m_bus.call(get, QDBus::BlockWithGui, 5000);
    return reply.arguments().isEmpty() ? QVariant()
                                       : reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString DBusMenuClient::plainLabel(const QVariantMap& properties)
{
    QString out;
    const QString label = properties.value(QStringLiteral("label")).toString();
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('_') && i + 1 < label.size())
            ++i;
        out += label[i];
    }
    return out;
}

DBusMenuShortcut DBusMenuClient::shortcut(const QVariantMap& properties)
{
    const QVariant value = properties.value(QStringLiteral("shortcut"));
    return value.isValid() ? qdbus_cast<DBusMenuShortcut>(value) : DBusMenuShortcut{};
}

const DBusMenuLayoutItem* DBusMenuClient::item(const DBusMenuLayoutItem& tree, int id)
{
    if (tree.id == id)
        return &tree;
    for (const DBusMenuLayoutItem& child : tree.children)
        if (const DBusMenuLayoutItem* found = item(child, id))
            return found;
    return nullptr;
}

int DBusMenuClient::find(const DBusMenuLayoutItem& tree, const QString& text)
{
    if (plainLabel(tree.properties) == text)
        return tree.id;
    for (const DBusMenuLayoutItem& child : tree.children)
        if (const int id = find(child, text); id >= 0)
            return id;
    return -1;
}

void DBusMenuClient::onLayoutUpdated(uint revision, int)
{
    m_revision = revision;
    ++layoutUpdates;
}

void DBusMenuClient::onItemsPropertiesUpdated(const QDBusMessage& message)
{
    ++propertyUpdates;
    if (!message.arguments().isEmpty())
        lastUpdated = qdbus_cast<QList<DBusMenuItem>>(message.arguments().constFirst());
}
