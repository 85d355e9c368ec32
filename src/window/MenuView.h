#pragma once
// Our own pop-up menu, a QMenu tree built from a MenuSource's model and kept equal to it: items keep
// their QAction while the model keeps their object name, so open menus and keyboard focus survive a
// change. Choosing an item hands its object name back to the source.

#include "core/MenuSource.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class MenuView : public QObject
{
    Q_OBJECT

public:
    MenuView(MenuSource& source, QWidget* parent);

    QMenu* menu() const { return m_menu; }
    // The action or submenu action by its object name, or nullptr.
    QAction* action(const QString& objectName) const;
    // The pop-up menu and every submenu, for event filters.
    std::vector<QMenu*> menus() const;

private:
    void sync();
    void fill(QMenu* menu, const std::vector<MenuItem>& items);
    void update(QAction* action, const MenuItem& item);
    QAction* make(QMenu* menu, const MenuItem& item);
    static bool sameShape(const std::vector<MenuItem>& a, const std::vector<MenuItem>& b);
    void chosen(const QString& objectName);

    MenuSource& m_source;
    QMenu* m_menu;
    MenuModel m_shown;
    QHash<QString, QPointer<QAction>> m_actions;
};
