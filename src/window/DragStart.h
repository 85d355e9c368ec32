#pragma once
// A press on the background, the title band or just inside the frame moves the window only once the
// pointer has moved with the button still down. A click, however short (a touch pad's tap), moves
// nothing: a window manager asked to move after the release has passed would take the window along with
// the pointer until the next click.

#include <QPoint>
#include <optional>

class DragStart
{
public:
    void press(QPoint global) { m_press = global; }
    // True once per press: the pointer is away from where the button went down, the button still down.
    // A move without the button forgets a press whose release went elsewhere.
    bool moved(QPoint global, bool buttonDown);
    void release() { m_press.reset(); }
    // Where the button went down (the window follows the pointer from there).
    QPoint from() const { return m_from; }

private:
    std::optional<QPoint> m_press;
    QPoint m_from;
};
