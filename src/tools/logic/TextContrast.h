#pragma once
// Text that stays readable on a background the program paints itself, whatever the desktop's palette:
// contrast as the web's accessibility rules measure it (1 : 1 to 21 : 1, at least 4.5 : 1 for text).

#include <QColor>

namespace TextContrast {

inline constexpr double kReadable = 4.5;

// Relative luminance, 0 (black) .. 1 (white).
double luminance(const QColor& colour);
double ratio(const QColor& a, const QColor& b);
// Black or white, whichever stands out more on background.
QColor textOn(const QColor& background);
// wanted, moved towards white (on a dark background) or black until it reads on background; wanted
// itself when it already does.
QColor readable(const QColor& wanted, const QColor& background);

} // namespace TextContrast
