#pragma once
// Hands the activation on to another window once a window's own activation has happened. A window that
// is shown and activated at once is activated by the window manager only when it is mapped, after any
// request that another window made meanwhile: that window asks again from here.

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class FocusReturn : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWaitMs = 2000; // a window manager maps and activates well within this

    // Watches the window, which outlives it (a member of the window).
    explicit FocusReturn(QWidget& window);

    // The next activation of the window within kWaitMs goes on to `to`.
    void handOnTo(QWidget* to);
    bool pending() const { return !m_to.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QPointer<QWidget> m_to;
    QTimer m_expiry;
};
