#include "window/SliderKeys.h"

#include "mixer/ValueScale.h"

#include <algorithm>

namespace {
using ValueScale::kLargeChange;
using ValueScale::kSmallChange;
constexpr int kMaximum = ValueScale::kTop;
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
