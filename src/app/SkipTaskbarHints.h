#pragma once
// The mixer and its tool windows are tool windows that no taskbar or pager lists. On X11 that is the
// window's _NET_WM_STATE holding _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER before it is
// mapped (window managers drop the state of an unmapped window, so it is set before every showing).
// Installed on the application, it does so for every top-level widget of type Qt::Tool. Elsewhere
// (Wayland, offscreen) it does nothing: there the desktop decides.

#include <QObject>

class SkipTaskbarHints : public QObject
{
    Q_OBJECT
public:
    explicit SkipTaskbarHints(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_x11 = false;
};
