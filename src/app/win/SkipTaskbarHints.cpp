// Windows: a Qt::Tool window has no taskbar button of its own already.
#include "app/SkipTaskbarHints.h"

SkipTaskbarHints::SkipTaskbarHints(QObject* parent) : QObject(parent) {}

bool SkipTaskbarHints::eventFilter(QObject*, QEvent*)
{
    return false;
}
