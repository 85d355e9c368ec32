#include "tray/TrayReleaseFilter.h"

#include <QMouseEvent>
#include <QWidget>

TrayReleaseFilter::TrayReleaseFilter(QObject* parent) : QObject(parent) {}

bool TrayReleaseFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget->objectName() != QLatin1String(kTrayWidgetName))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The press grabs the pointer, so the release comes here wherever it happens; only one over the
    // icon counts, as with a button.
    if (type == QEvent::MouseButtonRelease && widget->rect().contains(mouse->position().toPoint()) &&
        onRelease)
        onRelease(mouse->button(), mouse->globalPosition().toPoint());
    return true;
}
