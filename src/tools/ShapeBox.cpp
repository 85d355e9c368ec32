#include "tools/ShapeBox.h"

#include <QPainter>

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::setFillColor(const QColor& colour)
{
    m_fill = colour;
    update();
}

void ShapeBox::setBorder(const QColor& colour, int width)
{
    m_border = colour;
    m_borderWidth = width;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fill.isValid())
        painter.fillRect(rect(), m_fill);
    if (m_borderWidth > 0 && m_border.isValid()) {
        const int w = m_borderWidth;
        painter.fillRect(0, 0, width(), w, m_border);
        painter.fillRect(0, height() - w, width(), w, m_border);
        painter.fillRect(0, 0, w, height(), m_border);
        painter.fillRect(width() - w, 0, w, height(), m_border);
    }
}
