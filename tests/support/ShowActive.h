#pragma once
#include <QTest>
#include <QWidget>

// Shows a window and waits until it is the active window, so its activation handling has run.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
