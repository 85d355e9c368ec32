#include "window/MixerSurface.h"

#include "window/SkinTiles.h"
#include "window/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

MixerSurface::MixerSurface(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setObjectName(QStringLiteral("Surface"));
}

void MixerSurface::setBackground(const QColor& color)
{
    m_background = color;
    update();
}

void MixerSurface::setSkin(const QImage* skin)
{
    m_skin = skin;
    update();
}

void MixerSurface::setMarks(std::vector<QLine> shadow, std::vector<QLine> light)
{
    m_shadow = std::move(shadow);
    m_light = std::move(light);
    update();
}

void MixerSurface::clearDrawing()
{
    m_shadow.clear();
    m_light.clear();
    update();
}

void MixerSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background.isValid() ? m_background : palette().color(QPalette::Button));
    if (m_skin && !m_skin->isNull()) {
        for (const QPoint& at : SkinTiles::origins(size(), m_skin->size()))
            p.drawImage(at, *m_skin);
    }
    p.setPen(toQColor(SystemColor::ButtonShadow));
    for (const QLine& l : m_shadow)
        p.drawLine(l);
    p.setPen(toQColor(SystemColor::Light3D));
    for (const QLine& l : m_light)
        p.drawLine(l);
}

void MixerSurface::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button());
}

void MixerSurface::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->button());
}

void MixerSurface::mouseMoveEvent(QMouseEvent*)
{
    emit moved();
}
