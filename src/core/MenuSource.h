#pragma once
// What a menu view (our own QMenu, the D-Bus menu a tray host draws) needs of the program: the menu as
// it is now, word when it changes, and a way to choose an item exactly as clicking it in our own menu.

#include "core/MenuModel.h"

#include <QObject>

class MenuSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual MenuModel menuModel() const = 0;
    // A host is about to draw the menu: bring checks and items that are read lazily up to date.
    virtual void aboutToShowMenu() {}
    // The item by its objectName; an item that is gone, hidden or disabled does nothing.
    virtual void chooseMenuItem(const QString& objectName) = 0;

signals:
    void menuModelChanged();
};
