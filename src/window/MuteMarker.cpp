#include "window/MuteMarker.h"

#include <QPainter>

MuteMarker::Look MuteMarker::soundingLook()
{
    return {QColor(0x80, 0x00, 0x80), QColor(0xFF, 0x80, 0xFF)};
}

MuteMarker::Look MuteMarker::mutedLook()
{
    return {QColor(0x00, 0x40, 0x40), QColor(0x00, 0xFF, 0xFF)};
}

MuteMarker::MuteMarker(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MuteMarker::setLook(const Look& look)
{
    if (m_look == look)
        return;
    m_look = look;
    update();
}

void MuteMarker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // (NOT colour) AND screen: the marker tints whatever lies beneath it.
    p.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
    p.setPen(m_look.border);
    p.setBrush(m_look.back);
    p.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 3, 3);
}
