#pragma once
// The pop-up menu's QMenu read as a MenuSource, item by item, for the D-Bus menu: until the program's
// state lives outside the window, the QMenu is where the menu is. Choosing an item triggers its action.

#include "core/MenuSource.h"

class QAction;
class QMenu;

class PopUpMenuSource : public MenuSource
{
public:
    explicit PopUpMenuSource(QMenu* menu, QObject* parent = nullptr);

    MenuModel menuModel() const override;
    void chooseMenuItem(const QString& objectName) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QMenu* menu);
    // The action of that name that can be chosen now: shown and enabled, and its submenus too.
    QAction* findChoosable(QMenu* menu, const QString& objectName) const;

    QMenu* m_menu;
    bool m_changePending = false;
};
