#include "tools/FrameCentring.h"

#include "core/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kFramingMs = 3000; // a window manager frames a new window well within this
}

void FrameCentring::keepCentred(QWidget& window, Qt::Orientations axes)
{
    for (FrameCentring* old : window.findChildren<FrameCentring*>(Qt::FindDirectChildrenOnly))
        delete old;
    if (!axes)
        return;
    auto* centring = new FrameCentring(window, axes);
    centring->centre();
}

FrameCentring::FrameCentring(QWidget& window, Qt::Orientations axes)
    : QObject(&window), m_window(window), m_axes(axes)
{
    window.installEventFilter(this);
    QTimer::singleShot(kFramingMs, this, &QObject::deleteLater);
}

void FrameCentring::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_centredFor = m_window.frameGeometry().size();
    const QPoint centred = centredOn(screen->geometry(), m_centredFor);
    m_placed = QPoint(m_axes & Qt::Horizontal ? centred.x() : m_window.x(),
                      m_axes & Qt::Vertical ? centred.y() : m_window.y());
    m_window.move(m_placed);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window ||
        (event->type() != QEvent::Move && event->type() != QEvent::Resize && event->type() != QEvent::Show))
        return false;
    if (m_window.frameGeometry().size() != m_centredFor) {
        centre();
    } else if (event->type() == QEvent::Move && m_window.pos() != m_placed) {
        deleteLater(); // the user (or the window manager's placement) moved it: leave it there
    }
    return false;
}
