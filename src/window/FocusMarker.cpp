#include "window/FocusMarker.h"

#include <QPainter>

FocusMarker::FocusMarker(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FocusMarker::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    update();
}

void FocusMarker::paintEvent(QPaintEvent*)
{
    if (!m_active)
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.setPen(QColor(255, 0, 0));
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}
