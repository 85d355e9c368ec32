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
    // Blue ORed into the icon tints it and keeps it readable; the border is plain red so that it shows
    // on a light face too, where ORed red would barely change the pixels.
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0, 0, 255));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QColor(255, 0, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}
