#include "window/StripSliderStyle.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleFactory>
#include <QStyleOptionSlider>

StripSliderStyle::StripSliderStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int StripSliderStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_SliderLength)
        return kThumbLength;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect StripSliderStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl sub, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider || slider->orientation != Qt::Vertical)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect r = slider->rect;
    const QRect groove(r.x(), r.y() + kTopMargin, r.width(),
                       std::max(kThumbLength, r.height() - kTopMargin - kBottomMargin));
    switch (sub) {
    case SC_SliderGroove:
        return groove;
    case SC_SliderHandle: {
        const int pos = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                                groove.height() - kThumbLength, slider->upsideDown);
        return QRect(r.x() + (r.width() - kThumbWidth) / 2, groove.y() + pos, kThumbWidth, kThumbLength);
    }
    default:
        return QRect();
    }
}

void StripSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* p, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider || slider->orientation != Qt::Vertical) {
        QProxyStyle::drawComplexControl(control, option, p, widget);
        return;
    }
    const QPalette& pal = slider->palette;
    const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
    const QRect thumb = subControlRect(control, option, SC_SliderHandle, widget);
    const int cx = slider->rect.x() + slider->rect.width() / 2;

    // Channel: four pixels wide, sunken.
    const QRect channel(cx - 2, groove.top() + kThumbLength / 2 - 2, 4, groove.height() - kThumbLength + 4);
    p->fillRect(channel, pal.color(QPalette::Base));
    p->setPen(pal.color(QPalette::Dark));
    p->drawLine(channel.topLeft(), channel.topRight());
    p->drawLine(channel.topLeft(), channel.bottomLeft());
    p->setPen(pal.color(QPalette::Shadow));
    p->drawLine(channel.topLeft() + QPoint(1, 1), channel.topRight() + QPoint(-1, 1));
    p->drawLine(channel.topLeft() + QPoint(1, 1), channel.bottomLeft() + QPoint(1, -1));
    p->setPen(pal.color(QPalette::Light));
    p->drawLine(channel.bottomLeft(), channel.bottomRight());
    p->drawLine(channel.topRight(), channel.bottomRight());

    // Thumb: raised; with marks on the left only it points left.
    const bool pointed = slider->tickPosition == QSlider::TicksLeft;
    const QColor face =
        (slider->state & State_Enabled) ? pal.color(QPalette::Button) : pal.color(QPalette::Mid);
    const int l = thumb.left(), t = thumb.top(), rr = thumb.right(), b = thumb.bottom();
    const int tip = pointed ? l + kThumbLength / 2 : l;
    QPolygon body;
    if (pointed)
        body << QPoint(tip, t) << QPoint(rr, t) << QPoint(rr, b) << QPoint(tip, b)
             << QPoint(l, t + kThumbLength / 2);
    else
        body << QPoint(l, t) << QPoint(rr, t) << QPoint(rr, b) << QPoint(l, b);
    p->setPen(Qt::NoPen);
    p->setBrush(face);
    p->drawPolygon(body);
    p->setPen(pal.color(QPalette::Light));
    p->drawLine(tip, t, rr - 1, t);
    if (pointed)
        p->drawLine(l, t + kThumbLength / 2, tip, t);
    else
        p->drawLine(l, t, l, b - 1);
    p->setPen(pal.color(QPalette::Shadow));
    p->drawLine(tip, b, rr, b);
    p->drawLine(rr, t, rr, b);
    if (pointed)
        p->drawLine(l, t + kThumbLength / 2, tip, b);
    p->setPen(pal.color(QPalette::Dark));
    p->drawLine(tip + 1, b - 1, rr - 1, b - 1);
    p->drawLine(rr - 1, t + 1, rr - 1, b - 1);
    // A grip line across the middle shows the level exactly.
    p->setPen(pal.color(QPalette::Dark));
    p->drawLine(tip + 2, t + kThumbLength / 2, rr - 3, t + kThumbLength / 2);
}
