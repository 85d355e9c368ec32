#include "window/FocusReturn.h"

#include <QEvent>
#include <QWidget>

FocusReturn::FocusReturn(QWidget& window) : m_window(window)
{
    m_expiry.setSingleShot(true);
    m_expiry.setInterval(kWaitMs);
    connect(&m_expiry, &QTimer::timeout, this, [this] { m_to.clear(); });
    m_window.installEventFilter(this);
}

void FocusReturn::handOnTo(QWidget* to)
{
    m_to = to;
    m_expiry.start();
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate && m_to) {
        QWidget* to = m_to;
        m_to.clear();
        m_expiry.stop();
        if (to->isVisible()) {
            to->raise();
            to->activateWindow();
        }
    }
    return false;
}
