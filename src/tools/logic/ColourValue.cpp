#include "tools/logic/ColourValue.h"

#include <algorithm>

bool isSystemColour(std::int32_t colour)
{
    return (static_cast<std::uint32_t>(colour) & 0x80000000u) != 0;
}

std::int32_t colourFromRgb(int red, int green, int blue)
{
    const auto byte = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return static_cast<std::int32_t>(byte(red) | byte(green) << 8 | byte(blue) << 16);
}

Rgb rgbFromColour(std::int32_t colour)
{
    const auto c = static_cast<std::uint32_t>(colour);
    return {static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF)};
}

QPalette::ColorRole systemColourRole(int index)
{
    switch (index) {
    case 0x02: // active caption
    case 0x03: // inactive caption, in the inactive group (systemColour)
    case 0x0D: // highlight
        return QPalette::Highlight;
    case 0x05: // window
        return QPalette::Base;
    case 0x08: // window text
        return QPalette::Text;
    case 0x0E: // highlight text
        return QPalette::HighlightedText;
    case 0x10: // button shadow
        return QPalette::Dark;
    case 0x12: // button text
        return QPalette::ButtonText;
    case 0x14: // 3-D highlight
    case 0x16: // 3-D light
        return QPalette::Light;
    case 0x15: // 3-D dark shadow
        return QPalette::Shadow;
    default: // 0x0F button face and anything unknown
        return QPalette::Button;
    }
}

QColor systemColour(int index, const QPalette& palette)
{
    if (index == 0x03) {
        const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
        return inactive == palette.color(QPalette::Active, QPalette::Highlight) ? palette.color(QPalette::Mid)
                                                                                : inactive;
    }
    return palette.color(QPalette::Active, systemColourRole(index));
}

QColor toQColor(std::int32_t colour, const QPalette& palette)
{
    if (isSystemColour(colour))
        return systemColour(colour & 0xFF, palette);
    const Rgb c = rgbFromColour(colour);
    return QColor(c.red, c.green, c.blue);
}

Rgb shownRgb(std::int32_t colour, const QPalette& palette)
{
    if (!isSystemColour(colour))
        return rgbFromColour(colour);
    const QColor shown = toQColor(colour, palette);
    return {shown.red(), shown.green(), shown.blue()};
}
