// FrmMxr: the key table, the language file, the launchers and the tool windows.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "window/FrmMxr.h"

#include <QAction>
#include <QKeyEvent>

void FrmMxr::showLaunchers() {}

void FrmMxr::loadLanguage() {}

void FrmMxr::runExtraCommand(Command) {}

void FrmMxr::closeToolWindows() {}

void FrmMxr::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::ShiftModifier)
        exitCommand();
}

