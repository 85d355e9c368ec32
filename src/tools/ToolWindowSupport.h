#pragma once
// Small helpers shared by the tool windows.

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QWidget>

// Layout positions are design twips at 15 twips per pixel.
constexpr int designPixels(int twips)
{
    return twips / 15;
}

// A fixed tool window: small caption with a close box, no minimise or maximise, no taskbar button.
inline void makeToolWindow(QWidget& window, int clientWidth, int clientHeight)
{
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(clientWidth, clientHeight);
    // The layout is in pixels, so the text is too (8.25 pt at 96 DPI).
    QFont font = window.font();
    font.setPixelSize(11);
    window.setFont(font);
}

// Key preview: the window sees the keys of every control before the control does.
inline void installKeyPreview(QWidget& window)
{
    window.installEventFilter(&window);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(&window);
}

// ENTER presses the window's default button.
inline bool isEnterPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
