#include "window/PopUpMenuSource.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace {

MenuItem itemOf(QAction* a);

std::vector<MenuItem> itemsOf(QMenu* menu)
{
    std::vector<MenuItem> items;
    for (QAction* a : menu->actions())
        items.push_back(itemOf(a));
    return items;
}

MenuItem itemOf(QAction* a)
{
    MenuItem item;
    item.visible = a->isVisible();
    item.enabled = a->isEnabled();
    if (a->isSeparator()) {
        item.kind = MenuItem::Kind::Separator;
        return item;
    }
    // Our items are "caption<TAB>shortcut".
    const QString text = a->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    item.label = tab < 0 ? text : text.left(tab);
    item.shortcut = tab < 0 ? QString() : text.mid(tab + 1);
    item.objectName = a->objectName();
    if (QMenu* sub = a->menu()) {
        item.kind = MenuItem::Kind::Submenu;
        item.objectName = sub->objectName();
        item.children = itemsOf(sub);
    } else if (a->isCheckable()) {
        const bool radio = a->actionGroup() && a->actionGroup()->isExclusive();
        item.kind = radio ? MenuItem::Kind::Radio : MenuItem::Kind::Check;
        item.checked = a->isChecked();
    }
    return item;
}

} // namespace

PopUpMenuSource::PopUpMenuSource(QMenu* menu, QObject* parent) : MenuSource(parent), m_menu(menu)
{
    watch(m_menu);
}

void PopUpMenuSource::watch(QMenu* menu)
{
    menu->installEventFilter(this);
    for (QAction* a : menu->actions())
        if (a->menu())
            watch(a->menu());
}

bool PopUpMenuSource::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (QMenu* sub = static_cast<QActionEvent*>(event)->action()->menu())
            watch(sub);
        [[fallthrough]];
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        // Many changes come together (a rebuilt list of outputs): one word for all of them.
        if (!m_changePending) {
            m_changePending = true;
            QTimer::singleShot(0, this, [this] {
                m_changePending = false;
                emit menuModelChanged();
            });
        }
        break;
    default:
        break;
    }
    return MenuSource::eventFilter(watched, event);
}

MenuModel PopUpMenuSource::menuModel() const
{
    MenuModel model;
    model.items = itemsOf(m_menu);
    return model;
}

QAction* PopUpMenuSource::findChoosable(QMenu* menu, const QString& objectName) const
{
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
            continue;
        if (QMenu* sub = a->menu()) {
            if (QAction* found = findChoosable(sub, objectName))
                return found;
        } else if (a->objectName() == objectName) {
            return a;
        }
    }
    return nullptr;
}

void PopUpMenuSource::chooseMenuItem(const QString& objectName)
{
    if (QAction* a = findChoosable(m_menu, objectName))
        a->trigger();
}
