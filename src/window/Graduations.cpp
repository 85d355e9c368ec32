#include "window/Graduations.h"

#include <algorithm>
#include <cmath>

namespace Graduations {

Marks marks(int viewportHeight)
{
    Marks m;
    if (viewportHeight < 12)
        return m;
    const float h = static_cast<float>(viewportHeight);
    const float r = h / 10.0f - 1.0f;
    const float bottom = static_cast<float>(kTop) + h;
    for (float y = static_cast<float>(kTop); y <= bottom; y = y + r) {
        ++m.counted;
        if (m.counted <= kDrawnMarks)
            m.drawn.push_back(
                {static_cast<int>(std::floor(y + 1.0f)), static_cast<int>(std::floor(y + 2.0f))});
    }
    return m;
}

Extent extent(const StripLayout::LayoutResult& layout)
{
    const int first = layout.singleSliderMode ? layout.selectedSlider : 0;
    const int last = layout.singleSliderMode ? layout.selectedSlider : layout.lastStrip;
    const int right = std::max(layout.strips[last].left, layout.input.placed ? layout.input.left : 0);
    return {layout.strips[first].left - 5, right + StripLayout::kStripWidth + 5};
}

} // namespace Graduations
