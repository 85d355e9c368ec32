#include "window/SystemColors.h"

#include "tools/logic/ColourValue.h"

#include <QApplication>
#include <QPalette>

QColor toQColor(std::int32_t color)
{
    return toQColor(color, QApplication::palette());
}
