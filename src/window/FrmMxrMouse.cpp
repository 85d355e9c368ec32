// FrmMxr: the mouse on the background, the top band and the frame; moving and sizing the window.
#include "core/AppState.h"
#include "window/FrameGrip.h"
#include "window/FrmMxr.h"
#include "window/PicBox.h"
#include "window/SystemColors.h"
#include "window/SystemMove.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

void FrmMxr::paintEvent(QPaintEvent*)
{
    // On the screen now: the programs' icons come next, without holding up this first picture.
    if (!m_appIconsLooked)
        QTimer::singleShot(0, this, &FrmMxr::lookUpAppIcons);
    // The sizing frame, drawn raised like a classic sizable border.
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

int FrmMxr::edgesAt(const QPoint& pos) const
{
    return static_cast<int>(FrameEdges(pos, size(), kBorder, kBorder + 3));
}

void FrmMxr::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto edges = static_cast<Qt::Edges>(edgesAt(event->position().toPoint()));
    if (!edges) {
        // Inside the frame but off the surface (it may lag a resize): moves, as the surface does.
        m_dragStart.press(event->globalPosition().toPoint());
        return;
    }
    if (windowHandle() && windowHandle()->startSystemResize(edges))
        return;
    // No window manager to size the window: follow the mouse until the release.
    m_manualEdges = edges;
    m_manualStart = event->globalPosition().toPoint();
    m_manualGeometry = geometry();
    grabMouse();
}

void FrmMxr::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (dragStarted(*event))
        return;
    if (m_manualMove) {
        move(m_manualGeometry.topLeft() + global - m_manualStart);
        return;
    }
    if (m_manualEdges) {
        QRect g = m_manualGeometry;
        const QPoint d = global - m_manualStart;
        if (m_manualEdges & Qt::LeftEdge)
            g.setLeft(g.left() + d.x());
        if (m_manualEdges & Qt::RightEdge)
            g.setRight(g.right() + d.x());
        if (m_manualEdges & Qt::TopEdge)
            g.setTop(g.top() + d.y());
        if (m_manualEdges & Qt::BottomEdge)
            g.setBottom(g.bottom() + d.y());
        setGeometry(g);
        return;
    }
    const int edges = edgesAt(event->position().toPoint());
    if ((edges & (Qt::LeftEdge | Qt::TopEdge)) == (Qt::LeftEdge | Qt::TopEdge) ||
        (edges & (Qt::RightEdge | Qt::BottomEdge)) == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if ((edges & (Qt::RightEdge | Qt::TopEdge)) == (Qt::RightEdge | Qt::TopEdge) ||
             (edges & (Qt::LeftEdge | Qt::BottomEdge)) == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void FrmMxr::mouseReleaseEvent(QMouseEvent*)
{
    m_dragStart.release();
    if (m_manualMove || m_manualEdges) {
        m_manualMove = false;
        m_manualEdges = {};
        releaseMouse();
    }
}

bool FrmMxr::dragStarted(const QMouseEvent& event)
{
    const QPoint global = event.globalPosition().toPoint();
    if (!m_dragStart.moved(global, event.buttons() & Qt::LeftButton))
        return false;
    startWindowDrag(global);
    return true;
}

void FrmMxr::startWindowDrag(QPoint global)
{
    // The move starts from where the button went down: the pointer's first step is not lost.
    if (windowHandle() && SystemMove::start(*windowHandle(), m_dragStart.from()))
        return;
    m_manualMove = true;
    m_manualStart = m_dragStart.from();
    m_manualGeometry = geometry();
    move(m_manualGeometry.topLeft() + global - m_manualStart);
    grabMouse();
}

void FrmMxr::backgroundPressed(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_dragStart.press(m_pressGlobal);
}

void FrmMxr::backgroundReleased(Qt::MouseButton button)
{
    if (button == Qt::RightButton && m_app.settings.MixerVisible)
        showPopupMenu();
}

void FrmMxr::titlePressed(Qt::MouseButton button)
{
    focusSelectedSlider();
    if (button == Qt::LeftButton)
        m_dragStart.press(m_pressGlobal);
}

void FrmMxr::titleReleased(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        controlReleased(0);
    else if (button != Qt::LeftButton)
        QApplication::beep();
}

void FrmMxr::controlPressed(int)
{
    focusSelectedSlider();
}

void FrmMxr::controlReleased(int k)
{
    focusSelectedSlider();
    clearHighlight();
    if (k == 0)
        showPopupMenu();
    else
        m_session.hideMixer();
}

void FrmMxr::highlightControl(int k)
{
    m_controls[k]->setColor(toQColor(SystemColor::Light3D));
    m_controls[1 - k]->setColor(toQColor(SystemColor::ButtonShadow));
    m_tmrLightsOut->stop();
    m_tmrLightsOut->start();
}

void FrmMxr::clearHighlight()
{
    if (!m_tmrLightsOut->isActive())
        return;
    m_tmrLightsOut->stop();
    for (PicBox* b : m_controls)
        b->setColor(toQColor(SystemColor::ButtonShadow));
}

void FrmMxr::moveWindowBy(int dx, int dy)
{
    if (dx != 0)
        move(x() + dx, y());
    if (dy != 0)
        move(x(), y() + dy);
}
