#include "window/PicBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

PicBox::PicBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void PicBox::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void PicBox::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void PicBox::setBordered(bool on)
{
    m_bordered = on;
    update();
}

void PicBox::setArrow(int direction)
{
    m_arrow = direction;
    update();
}

void PicBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_color.isValid())
        p.fillRect(rect(), m_color);
    if (!m_pixmap.isNull()) {
        // The pictures come doubled. At 1 and 2 each device pixel is one of a block; at 1.25 or 1.5 each
        // takes the nearest picture pixel, so the picture stays crisp (a smooth scaling would blend
        // every edge into its neighbours).
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawPixmap(0, 0, m_pixmap);
    }
    if (m_arrow != 0) {
        // A triangle of the selector's size, 5 pixels wide and 9 high, centred.
        const int cx = width() / 2, cy = height() / 2;
        QPolygon tri;
        if (m_arrow < 0)
            tri << QPoint(cx - 2, cy) << QPoint(cx + 2, cy - 4) << QPoint(cx + 2, cy + 4);
        else
            tri << QPoint(cx + 2, cy) << QPoint(cx - 2, cy - 4) << QPoint(cx - 2, cy + 4);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPolygon(tri);
    }
    if (m_bordered) {
        p.setPen(palette().color(QPalette::Dark));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PicBox::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button());
}

void PicBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->button());
}

void PicBox::mouseMoveEvent(QMouseEvent*)
{
    emit moved();
}

// The second press of a double click raises no press of its own, only a second release: one toggle of
// the special switch, one press and two steps on a device icon.
void PicBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
