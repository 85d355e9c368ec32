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
    m_minimum = m_window->minimumSize();
    m_maximum = m_window->maximumSize();
    handle->installEventFilter(this);
    m_window->setMinimumSize(m_window->size());
    m_window->setMaximumSize(m_window->size());
}

void MapAtOwnSize::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (QWindow* handle = m_window->windowHandle())
        handle->removeEventFilter(this);
    m_window->setMinimumSize(m_minimum);
    m_window->setMaximumSize(m_maximum);
}
