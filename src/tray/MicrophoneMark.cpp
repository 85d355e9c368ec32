#include "tray/MicrophoneMark.h"

#include "resources/FixedIconEngine.h"

#include <QPainter>
#include <QPainterPath>

namespace MicrophoneMark {

namespace {

// The mark's shapes on a 16 x 16 grid in the lower right quarter of a 32-pixel picture.
void drawMark(QPainter& p, qreal unit, bool muted)
{
    const QColor fill = muted ? QColor(230, 0, 0) : QColor(255, 255, 255);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(6 * unit, 1 * unit, 4 * unit, 8 * unit), 2 * unit, 2 * unit);
    QPainterPath stand;
    stand.moveTo(4 * unit, 6 * unit);
    stand.arcTo(QRectF(4 * unit, 3 * unit, 8 * unit, 8 * unit), 180, 180);
    stand.moveTo(8 * unit, 11 * unit);
    stand.lineTo(8 * unit, 14 * unit);
    stand.moveTo(5 * unit, 14 * unit);
    stand.lineTo(11 * unit, 14 * unit);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark outline first, so the mark reads on light and dark panels alike.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3.2 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stand);
    p.drawPath(capsule);
    p.setPen(QPen(fill, 1.4 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stand);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(capsule);
}

} // namespace

QImage marked(const QImage& picture, State state)
{
    if (state == State::None || picture.isNull())
        return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    const qreal unit = out.width() / 32.0;
    p.translate(out.width() / 2.0, out.height() / 2.0);
    drawMark(p, unit, state == State::Muted);
    return out;
}

QIcon marked(const QIcon& icon, State state)
{
    if (state == State::None)
        return icon;
    QList<QPixmap> pictures;
    for (int size : {32, 64})
        pictures.append(QPixmap::fromImage(marked(icon.pixmap(size, size).toImage(), state)));
    return QIcon(new FixedIconEngine(pictures));
}

} // namespace MicrophoneMark
