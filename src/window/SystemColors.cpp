#include "window/SystemColors.h"

#include <QApplication>
#include <QPalette>

QColor toQColor(std::int32_t color)
{
    const auto v = static_cast<std::uint32_t>(color);
    if ((v & 0x80000000u) == 0)
        return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                      static_cast<int>((v >> 16) & 0xFF));
    const QPalette pal = QApplication::palette();
    switch (v & 0xFF) {
    case 0x02:
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 0x03: {
        const QColor inactive = pal.color(QPalette::Inactive, QPalette::Highlight);
        // Styles that do not dim an inactive highlight still need a visible difference.
        return inactive == pal.color(QPalette::Active, QPalette::Highlight) ? pal.color(QPalette::Mid)
                                                                            : inactive;
    }
    case 0x10:
        return pal.color(QPalette::Dark);
    case 0x16:
        return pal.color(QPalette::Light);
    case 0x0F:
    default:
        return pal.color(QPalette::Button);
    }
}
