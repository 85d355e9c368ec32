#pragma once
// Etched marks at the tenths of the slider travel, drawn on the window's surface behind the strips.

#include "window/StripLayout.h"

#include <vector>

namespace Graduations {

inline constexpr int kTop = 35; // first mark's y, just under the viewport top (row 31)
inline constexpr int kDrawnMarks = 11;

// Both lines of one mark run from x1 to x2: the button-shadow line above the 3D-light line.
struct Mark
{
    int shadowRow = 0;
    int lightRow = 0;
};

struct Marks
{
    int counted = 0;         // every y from the top to the bottom of the scale
    std::vector<Mark> drawn; // the first kDrawnMarks of them
};

// For a slider viewport height H: y from 35 in steps of H / 10 - 1 while y <= 35 + H, in float so
// that the rows land where the fractions put them. Nothing below a 12-pixel viewport.
Marks marks(int viewportHeight);

struct Extent
{
    int x1 = 0;
    int x2 = 0;
};

// From 5 pixels before the first laid-out strip to 5 past the last one's right edge; in single slider
// mode the shown strip only.
Extent extent(const StripLayout::LayoutResult& layout);

} // namespace Graduations
