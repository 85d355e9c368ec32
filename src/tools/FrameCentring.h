#pragma once
// A window's frame is known only once a window manager has framed it, after the first show: until then
// its outer size is its client size. Keeps a newly shown window centred on the primary screen by its
// outer size while the frame arrives, and lets go once the window is framed or the user moves it. Only
// the axes asked for are centred; the other keeps where the window was placed.

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

class FrameCentring : public QObject
{
    Q_OBJECT
public:
    // Owned by the window; ends itself.
    static void keepCentred(QWidget& window, Qt::Orientations axes = Qt::Horizontal | Qt::Vertical);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameCentring(QWidget& window, Qt::Orientations axes);
    void centre();

    QWidget& m_window;
    Qt::Orientations m_axes;
    QSize m_centredFor; // the outer size the window was last centred by
    QPoint m_placed;    // where it was put then
};
