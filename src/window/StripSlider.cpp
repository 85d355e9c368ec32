#include "window/StripSlider.h"

#include "mixer/ValueScale.h"
#include "window/SliderKeys.h"

#include <QKeyEvent>

StripSlider::StripSlider(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    setRange(0, ValueScale::kTop);
    setSingleStep(ValueScale::kSmallChange);
    setPageStep(ValueScale::kLargeChange);
    setTracking(false);
    setInvertedAppearance(true); // 0 at the top
    setTickPosition(QSlider::TicksBothSides);
    setTickInterval(10923);
    setFocusPolicy(Qt::StrongFocus);
}

void StripSlider::keyPressEvent(QKeyEvent* event)
{
    if (const auto next = sliderKeyStep(KeyStrokeFromEvent(*event), value())) {
        setValue(*next);
        event->accept();
        return;
    }
    event->ignore();
}

void StripSlider::focusInEvent(QFocusEvent* event)
{
    QSlider::focusInEvent(event);
    emit gotFocus(event->reason());
}

void StripSlider::focusOutEvent(QFocusEvent* event)
{
    QSlider::focusOutEvent(event);
    // Another program taking the activation, or the pop-up menu opening, leaves the slider the
    // window's focus: it stays selected.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit lostFocus();
}
