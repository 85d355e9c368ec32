#include "window/MapAtOwnSize.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

MapAtOwnSize::MapAtOwnSize(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool MapAtOwnSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show && !m_holding) {
        hold();
    } else if (watched == m_window && event->type() == QEvent::Hide) {
        release(); // hidden before it was ever on the screen
    } else if (m_holding && event->type() == QEvent::Expose && watched == m_window->windowHandle() &&
               m_window->windowHandle()->isExposed()) {
        // The expose paints and hands over the first frame before the event loop turns again; only a
        // later change of the limits is too late to make the window tiled.
        QTimer::singleShot(0, this, &MapAtOwnSize::release);
    }
    return QObject::eventFilter(watched, event);
}

void MapAtOwnSize::hold()
{
    // The window exists by the show event, but is not on the screen yet.
    QWindow* handle = m_window->windowHandle();
    if (!handle)
        return;
    m_holding = true;
    handle->installEventFilter(this);
    // On the window only, not the widget: the program may still size the widget meanwhile (its first
    // layout), and the compositor floats it at whatever size it then maps with.
    handle->setMinimumSize(m_window->size());
    handle->setMaximumSize(m_window->size());
}

void MapAtOwnSize::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (QWindow* handle = m_window->windowHandle()) {
        handle->removeEventFilter(this);
        handle->setMinimumSize(m_window->minimumSize());
        handle->setMaximumSize(m_window->maximumSize());
    }
}
