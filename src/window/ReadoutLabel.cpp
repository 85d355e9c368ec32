#include "window/ReadoutLabel.h"

#include <QMouseEvent>

ReadoutLabel::ReadoutLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
}

void ReadoutLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void ReadoutLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

// The second press of a double click raises no press of its own (a double click on the readout toggles
// once, on the special switch once, on an icon it presses once and releases twice); its release counts.
void ReadoutLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
