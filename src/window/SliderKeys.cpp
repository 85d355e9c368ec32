#include "window/SliderKeys.h"

#include <Qt>
#include <algorithm>

std::optional<int> sliderKeyStep(int qtKey, int position)
{
    int next;
    switch (qtKey) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        next = position - 655;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        next = position + 655;
        break;
    case Qt::Key_PageUp:
        next = position - 6553;
        break;
    case Qt::Key_PageDown:
        next = position + 6553;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = 65535;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(next, 0, 65535);
}
