#include "window/SliderKeys.h"

#include <algorithm>

namespace {
constexpr int kSmallChange = 655;  // one readout percent
constexpr int kLargeChange = 6553; // a tenth of the range
constexpr int kMaximum = 65535;
} // namespace

std::optional<int> sliderKeyStep(const KeyStroke& key, int position)
{
    if (key.modifiers & (KeyState::Alt | KeyState::Meta))
        return std::nullopt;
    int next = position;
    switch (key.virtualKey) {
    case Vk::Up:
    case Vk::Left:
        next -= kSmallChange;
        break;
    case Vk::Down:
    case Vk::Right:
        next += kSmallChange;
        break;
    case Vk::Prior:
        next -= kLargeChange;
        break;
    case Vk::Next:
        next += kLargeChange;
        break;
    case Vk::Home:
        next = 0;
        break;
    case Vk::End:
        next = kMaximum;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(next, 0, kMaximum);
}

int focusStep(const KeyStroke& key)
{
    if (key.virtualKey != Vk::Tab)
        return 0;
    if (key.modifiers == KeyState::None)
        return 1;
    return key.modifiers == KeyState::Shift ? -1 : 0;
}

int nextFocusStrip(std::span<const bool> shown, int current, int step)
{
    const int n = static_cast<int>(shown.size());
    if (n == 0 || step == 0)
        return -1;
    const bool inRange = current >= 0 && current < n;
    int i = inRange ? current : (step > 0 ? -1 : n);
    for (int tries = 0; tries < n; ++tries) {
        i = ((i + step) % n + n) % n;
        if (shown[i])
            return i;
    }
    return -1;
}
