#include "window/MenuView.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <functional>

MenuView::MenuView(MenuSource& source, QWidget* parent)
    : QObject(parent), m_source(source), m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("MnuPopUp"));
    connect(m_menu, &QMenu::aboutToShow, &m_source, &MenuSource::aboutToShowMenu);
    connect(&m_source, &MenuSource::menuModelChanged, this, &MenuView::sync);
    m_shown = m_source.menuModel();
    fill(m_menu, m_shown.items);
}

QAction* MenuView::action(const QString& objectName) const
{
    return m_actions.value(objectName);
}

std::vector<QMenu*> MenuView::menus() const
{
    std::vector<QMenu*> all{m_menu};
    for (const MenuItem& m : m_shown.items)
        if (m.kind == MenuItem::Kind::Submenu)
            if (QAction* a = action(m.objectName); a && a->menu())
                all.push_back(a->menu());
    return all;
}

bool MenuView::sameShape(const std::vector<MenuItem>& a, const std::vector<MenuItem>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MenuItem& x, const MenuItem& y) {
        return x.kind == y.kind && x.objectName == y.objectName;
    });
}

QAction* MenuView::make(QMenu* menu, const MenuItem& item)
{
    QAction* a = nullptr;
    switch (item.kind) {
    case MenuItem::Kind::Separator:
        a = menu->addSeparator();
        break;
    case MenuItem::Kind::Submenu: {
        QMenu* sub = menu->addMenu(item.label);
        sub->setObjectName(item.objectName);
        connect(sub, &QMenu::aboutToShow, &m_source, &MenuSource::aboutToShowMenu);
        a = sub->menuAction();
        break;
    }
    default:
        a = menu->addAction(QString());
        a->setCheckable(item.kind != MenuItem::Kind::Action);
        if (item.kind == MenuItem::Kind::Radio) {
            // The radio look; which one is checked the model says, item by item.
            auto* group = menu->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
            if (!group) {
                group = new QActionGroup(menu);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, name = item.objectName] { chosen(name); });
        break;
    }
    a->setObjectName(item.objectName);
    m_actions.insert(item.objectName, a);
    return a;
}

void MenuView::update(QAction* a, const MenuItem& item)
{
    if (item.kind == MenuItem::Kind::Submenu) {
        a->menu()->setTitle(item.label);
    } else if (item.kind != MenuItem::Kind::Separator) {
        const QString text =
            item.shortcut.isEmpty() ? item.label : item.label + QLatin1Char('\t') + item.shortcut;
        if (a->text() != text)
            a->setText(text);
        if (a->isChecked() != item.checked)
            a->setChecked(item.checked);
    }
    a->setEnabled(item.enabled);
    a->setVisible(item.visible);
}

void MenuView::fill(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        QAction* a = make(menu, item);
        update(a, item);
        if (item.kind == MenuItem::Kind::Submenu)
            fill(a->menu(), item.children);
    }
}

void MenuView::sync()
{
    MenuModel next = m_source.menuModel();
    if (next == m_shown)
        return;
    // Walks the two trees side by side; a menu whose items changed in kind or name is filled anew.
    const std::function<void(QMenu*, const std::vector<MenuItem>&, const std::vector<MenuItem>&)> walk =
        [&](QMenu* menu, const std::vector<MenuItem>& was, const std::vector<MenuItem>& now) {
            if (!sameShape(was, now)) {
                for (QAction* a : menu->actions()) {
                    m_actions.remove(a->objectName());
                    menu->removeAction(a);
                    a->deleteLater();
                }
                fill(menu, now);
                return;
            }
            for (std::size_t k = 0; k < now.size(); ++k) {
                if (was[k] == now[k])
                    continue;
                QAction* a = action(now[k].objectName);
                update(a, now[k]);
                if (now[k].kind == MenuItem::Kind::Submenu)
                    walk(a->menu(), was[k].children, now[k].children);
            }
        };
    MenuModel was = std::exchange(m_shown, std::move(next));
    walk(m_menu, was.items, m_shown.items);
}

void MenuView::chosen(const QString& objectName)
{
    m_source.chooseMenuItem(objectName);
    sync();
    // The checks a click gives (and a radio group takes) on its own are the model's to say.
    const std::function<void(const std::vector<MenuItem>&)> recheck =
        [&](const std::vector<MenuItem>& items) {
            for (const MenuItem& m : items) {
                if (QAction* a = action(m.objectName); a && a->isCheckable() && a->isChecked() != m.checked)
                    a->setChecked(m.checked);
                recheck(m.children);
            }
        };
    recheck(m_shown.items);
}
