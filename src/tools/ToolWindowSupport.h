#pragma once
// Small helpers shared by the tool windows.

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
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
    // The layout is in pixels, so the text is too (8.25 pt at 96 DPI); a narrower face keeps the captions
    // inside their design widths.
    QFont font = window.font();
    font.setPixelSize(11);
    font.setStretch(QFont::SemiCondensed);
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

// Design widths were made for a narrow system font: a caption that does not fit its control gets a
// smaller font, down to 8 pixels. Run again after a caption changes.
inline void shrinkToFit(QWidget& control)
{
    QFont font = control.font();
    const int full = control.parentWidget() ? control.parentWidget()->font().pixelSize() : -1;
    font.setPixelSize(full > 0 ? full : 11);
    const auto* label = qobject_cast<QLabel*>(&control);
    const auto fits = [&] {
        if (label && label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return control.sizeHint().width() <= control.width();
    };
    control.setFont(font);
    while (!fits() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        control.setFont(font);
    }
}
