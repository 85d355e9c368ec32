#pragma once
// Windows: Wine hands a top-level window to the X window manager only when the window is placed with
// activation, or while it is the active window. Qt shows and moves a Qt::Tool window without
// activation, so the frameless mixer would stay a window the window manager never sees (and can never
// activate) whenever Wine has not made it active yet by the time it is placed.
class QWidget;

class WindowManagerHandover
{
public:
    // Raises and activates the shown window in one placement, which Wine takes as the handover.
    static void activatingPlacement(QWidget& window);
};
