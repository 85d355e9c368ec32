#pragma once
// Tiling compositors (sway, i3) tile every new window to fill its place unless the window asks for a
// single size as it maps: then it floats at its own size and place. The window asks for exactly its
// size at each show and lets the limits go once its first frame is on the screen, so that its frame
// (and the program) still size it afterwards.

#include <QObject>

class QWidget;

class MapAtOwnSize : public QObject
{
public:
    explicit MapAtOwnSize(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold();
    void release();

    QWidget* m_window;
    bool m_holding = false;
};
