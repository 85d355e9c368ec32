#include "tray/DBusMenuExporter.h"

#include "core/MenuSource.h"

#include <QDBusMessage>
#include <QGuiApplication>
#include <QSet>
#include <QTimer>

DBusMenuExporter::DBusMenuExporter(MenuSource* source, QObject* parent)
    : QObject(parent), m_source(source), m_bus(QStringLiteral("none"))
{
    registerDBusMenuTypes();
    if (m_source) {
        m_tree = DBusMenuTree::build(m_source->menuModel(), m_ids);
        connect(m_source, &MenuSource::menuModelChanged, this, &DBusMenuExporter::scheduleUpdate);
    }
}

DBusMenuExporter::~DBusMenuExporter()
{
    withdraw();
}

bool DBusMenuExporter::publish(const QDBusConnection& bus)
{
    if (m_published)
        return true;
    m_bus = bus;
    m_published = m_bus.isConnected() && m_bus.registerObject(QString::fromLatin1(kPath), this,
                                                              QDBusConnection::ExportScriptableContents |
                                                                  QDBusConnection::ExportAllProperties);
    return m_published;
}

void DBusMenuExporter::withdraw()
{
    if (!m_published)
        return;
    m_bus.unregisterObject(QString::fromLatin1(kPath));
    m_published = false;
}

QString DBusMenuExporter::TextDirection() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

void DBusMenuExporter::refuse(const QString& what)
{
    if (calledFromDBus())
        sendErrorReply(QStringLiteral("com.canonical.dbusmenu.Error.InvalidId"), what);
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 DBusMenuLayoutItem& layout)
{
    if (!m_tree.node(parentId)) {
        refuse(QStringLiteral("no item %1").arg(parentId));
        return m_revision;
    }
    layout = m_tree.layout(parentId, recursionDepth, propertyNames);
    return m_revision;
}

void DBusMenuExporter::sortOut(const QList<int>& ids, QList<int>* known, QList<int>* unknown) const
{
    // However long the host's list, the answer names each item at most once and no more unknown
    // numbers than the menu has items: it stays far below the bus's message limit.
    const qsizetype limit = qsizetype(m_tree.nodes().size());
    QSet<int> seen;
    for (int id : ids) {
        const bool have = m_tree.node(id) != nullptr;
        QList<int>* into = have ? known : unknown;
        if (!into || (!have && into->size() >= limit) || seen.contains(id))
            continue;
        seen.insert(id);
        into->append(id);
    }
}

QList<DBusMenuItem> DBusMenuExporter::GetGroupProperties(const QList<int>& ids,
                                                         const QStringList& propertyNames)
{
    QList<int> known;
    sortOut(ids, &known, nullptr);
    QList<DBusMenuItem> out;
    for (int id : known)
        out << m_tree.item(id, propertyNames);
    return out;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name)
{
    const DBusMenuNode* n = m_tree.node(id);
    if (!n) {
        refuse(QStringLiteral("no item %1").arg(id));
        return QDBusVariant(QVariant(0));
    }
    // A property an item does not list has the protocol's default, which the host knows.
    return QDBusVariant(n->properties.value(name, QVariant(QString())));
}

bool DBusMenuExporter::choose(int id)
{
    const DBusMenuNode* n = m_tree.node(id);
    if (!n || n->objectName.isEmpty())
        return false;
    // After the reply: the command may open a window, show a message or end the program.
    QTimer::singleShot(0, this, [this, name = n->objectName] {
        if (m_source)
            m_source->chooseMenuItem(name);
    });
    return true;
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    if (!m_tree.node(id)) {
        refuse(QStringLiteral("no item %1").arg(id));
        return;
    }
    if (eventId == QLatin1String("clicked"))
        choose(id);
    else if (eventId == QLatin1String("opened") && id == 0 && m_source)
        m_source->aboutToShowMenu();
}

QList<int> DBusMenuExporter::EventGroup(const QList<DBusMenuEvent>& events)
{
    QList<int> clicked, errors;
    QList<int> ids;
    for (const DBusMenuEvent& e : events)
        if (e.eventId == QLatin1String("clicked") || !m_tree.node(e.id))
            ids << e.id;
    sortOut(ids, &clicked, &errors);
    // An item clicked twice in one call runs once.
    for (int id : clicked)
        choose(id);
    return errors;
}

bool DBusMenuExporter::AboutToShow(int id)
{
    if (!m_tree.node(id)) {
        refuse(QStringLiteral("no item %1").arg(id));
        return false;
    }
    if (m_source)
        m_source->aboutToShowMenu();
    return update();
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    sortOut(ids, nullptr, &idErrors);
    if (m_source)
        m_source->aboutToShowMenu();
    if (!update())
        return {};
    QList<int> updates;
    sortOut(ids, &updates, nullptr);
    return updates;
}

void DBusMenuExporter::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] { update(); });
}

bool DBusMenuExporter::update()
{
    m_updatePending = false;
    if (!m_source)
        return false;
    DBusMenuTree next = DBusMenuTree::build(m_source->menuModel(), m_ids);
    if (!next.sameLayout(m_tree)) {
        m_tree = std::move(next);
        emit LayoutUpdated(++m_revision, 0);
        return true;
    }
    QList<DBusMenuItem> updated;
    QList<DBusMenuItemKeys> removed;
    next.propertyChanges(m_tree, updated, removed);
    m_tree = std::move(next);
    if (updated.isEmpty() && removed.isEmpty())
        return false;
    emit ItemsPropertiesUpdated(updated, removed);
    return true;
}
