#include "window/DragStart.h"

bool DragStart::moved(QPoint global, bool buttonDown)
{
    if (!buttonDown)
        m_press.reset();
    if (!m_press || global == *m_press)
        return false;
    m_from = *m_press;
    m_press.reset();
    return true;
}
