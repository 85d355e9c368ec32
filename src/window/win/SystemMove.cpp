// Windows: Qt's own system move.
#include "window/SystemMove.h"

#include <QWindow>

bool SystemMove::start(QWindow& window, QPoint)
{
    return window.startSystemMove();
}
