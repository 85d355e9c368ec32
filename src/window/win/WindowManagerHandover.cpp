#include "window/win/WindowManagerHandover.h"

#include <QWidget>
#include <windows.h>

void WindowManagerHandover::activatingPlacement(QWidget& window)
{
    SetWindowPos(reinterpret_cast<HWND>(window.winId()), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
