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

// A double click toggles once: its second press is not a press.
void ReadoutLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
