#include "tray/DBusMenuTree.h"

#include <QKeySequence>

QString dbusMenuLabel(const QString& label)
{
    QString out;
    out.reserve(label.size() + 1);
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar c = label[i];
        if (c == QLatin1Char('&') && i + 1 < label.size()) {
            ++i;
            out += label[i] == QLatin1Char('&') ? QStringLiteral("&") : QLatin1Char('_') + label[i];
        } else if (c == QLatin1Char('_')) {
            out += QStringLiteral("__");
        } else {
            out += c;
        }
    }
    return out;
}

DBusMenuShortcut dbusMenuShortcut(const QString& shortcut)
{
    const QKeySequence sequence = QKeySequence::fromString(shortcut, QKeySequence::PortableText);
    DBusMenuShortcut out;
    for (int k = 0; k < sequence.count(); ++k) {
        const QKeyCombination combination = sequence[k];
        if (combination.key() == Qt::Key_unknown)
            return {};
        QStringList keys;
        const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
        if (mods & Qt::ControlModifier)
            keys << QStringLiteral("Control");
        if (mods & Qt::AltModifier)
            keys << QStringLiteral("Alt");
        if (mods & Qt::ShiftModifier)
            keys << QStringLiteral("Shift");
        if (mods & Qt::MetaModifier)
            keys << QStringLiteral("Super");
        keys << QKeySequence(combination.key()).toString(QKeySequence::PortableText);
        out << keys;
    }
    return out;
}

QVariantMap dbusMenuProperties(const MenuItem& item)
{
    QVariantMap p;
    if (!item.visible)
        p.insert(QStringLiteral("visible"), false);
    if (item.kind == MenuItem::Kind::Separator) {
        p.insert(QStringLiteral("type"), QStringLiteral("separator"));
        return p;
    }
    p.insert(QStringLiteral("label"), dbusMenuLabel(item.label));
    if (!item.enabled)
        p.insert(QStringLiteral("enabled"), false);
    if (item.kind == MenuItem::Kind::Check || item.kind == MenuItem::Kind::Radio) {
        p.insert(QStringLiteral("toggle-type"),
                 item.kind == MenuItem::Kind::Check ? QStringLiteral("checkmark") : QStringLiteral("radio"));
        p.insert(QStringLiteral("toggle-state"), item.checked ? 1 : 0);
    }
    if (item.kind == MenuItem::Kind::Submenu)
        p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    if (const DBusMenuShortcut keys = dbusMenuShortcut(item.shortcut); !keys.isEmpty())
        p.insert(QStringLiteral("shortcut"), QVariant::fromValue(keys));
    return p;
}

int DBusMenuIds::idFor(const QString& key)
{
    auto it = m_ids.constFind(key);
    if (it != m_ids.constEnd())
        return *it;
    m_ids.insert(key, m_next);
    return m_next++;
}

DBusMenuTree DBusMenuTree::build(const MenuModel& model, DBusMenuIds& ids)
{
    DBusMenuTree tree;
    DBusMenuNode& root = tree.m_nodes[0];
    root.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    tree.add(0, QString(), model.items, ids);
    return tree;
}

void DBusMenuTree::add(int parent, const QString& parentKey, const std::vector<MenuItem>& items,
                       DBusMenuIds& ids)
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        const MenuItem& item = items[k];
        // An item without a name is known by its place; a named one keeps its number wherever it goes.
        const QString key = item.objectName.isEmpty() ? parentKey + QStringLiteral("#%1").arg(k)
                                                      : QStringLiteral("=") + item.objectName;
        const int id = ids.idFor(key);
        if (m_nodes.count(id))
            continue; // a name used twice: the first item keeps it
        m_nodes[parent].children.push_back(id);
        DBusMenuNode& node = m_nodes[id];
        node.objectName = item.objectName;
        node.properties = dbusMenuProperties(item);
        if (item.kind == MenuItem::Kind::Submenu)
            add(id, key, item.children, ids);
    }
}

const DBusMenuNode* DBusMenuTree::node(int id) const
{
    const auto it = m_nodes.find(id);
    return it == m_nodes.end() ? nullptr : &it->second;
}

static QVariantMap chosen(const QVariantMap& all, const QStringList& names)
{
    if (names.isEmpty())
        return all;
    QVariantMap out;
    for (const QString& name : names)
        if (const auto it = all.constFind(name); it != all.constEnd())
            out.insert(name, *it);
    return out;
}

DBusMenuLayoutItem DBusMenuTree::layout(int id, int depth, const QStringList& names) const
{
    DBusMenuLayoutItem out;
    const DBusMenuNode* n = node(id);
    if (!n)
        return out;
    out.id = id;
    out.properties = chosen(n->properties, names);
    if (depth != 0)
        for (int child : n->children)
            out.children.push_back(layout(child, depth < 0 ? -1 : depth - 1, names));
    return out;
}

DBusMenuItem DBusMenuTree::item(int id, const QStringList& names) const
{
    DBusMenuItem out;
    out.id = id;
    if (const DBusMenuNode* n = node(id))
        out.properties = chosen(n->properties, names);
    return out;
}

bool DBusMenuTree::sameLayout(const DBusMenuTree& other) const
{
    if (m_nodes.size() != other.m_nodes.size())
        return false;
    for (const auto& [id, n] : m_nodes) {
        const DBusMenuNode* o = other.node(id);
        if (!o || o->children != n.children)
            return false;
    }
    return true;
}

void DBusMenuTree::propertyChanges(const DBusMenuTree& before, QList<DBusMenuItem>& updated,
                                   QList<DBusMenuItemKeys>& removed) const
{
    for (const auto& [id, n] : m_nodes) {
        const DBusMenuNode* old = before.node(id);
        if (!old)
            continue;
        DBusMenuItem changed{id, {}};
        for (auto it = n.properties.constBegin(); it != n.properties.constEnd(); ++it)
            if (old->properties.value(it.key()) != it.value())
                changed.properties.insert(it.key(), it.value());
        DBusMenuItemKeys gone{id, {}};
        for (auto it = old->properties.constBegin(); it != old->properties.constEnd(); ++it)
            if (!n.properties.contains(it.key()))
                gone.names << it.key();
        if (!changed.properties.isEmpty())
            updated << changed;
        if (!gone.names.isEmpty())
            removed << gone;
    }
}
