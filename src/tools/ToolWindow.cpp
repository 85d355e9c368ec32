#include "tools/ToolWindow.h"

#include "core/WindowPlacement.h"
#include "session/ToolHost.h"
#include "tools/ToolWindowSupport.h"

#include <QCloseEvent>
#include <QPushButton>

ToolWindow::ToolWindow(ToolHost& host, Position left, Position top, QWidget* parent)
    : QWidget(parent), m_host(host), m_left(left), m_top(top)
{
}

bool ToolWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return QWidget::event(event);
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_defaultButton && isEnterPress(event)) {
        m_defaultButton->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    onClosing();
    Settings& s = m_host.settings();
    if (isVisible()) {
        storeWindowPosition(*this, s.*m_left, s.*m_top);
        emit closing(frameGeometry().size() - size());
    }
    QWidget::closeEvent(event);
}
