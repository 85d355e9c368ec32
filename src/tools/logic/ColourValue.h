#pragma once
// Stored colours: 0x00BBGGRR, or a system colour by index when the top bit is set (0x8000000F is the
// button face).

#include <QColor>
#include <QPalette>
#include <cstdint>

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

bool isSystemColour(std::int32_t colour);
std::int32_t colourFromRgb(int red, int green, int blue); // components 0..255
Rgb rgbFromColour(std::int32_t colour);                   // the three low bytes
// The palette role standing for a system colour index (0x0F button face, 0x10 button shadow, ...).
QPalette::ColorRole systemColourRole(int index);
QColor toQColor(std::int32_t colour, const QPalette& palette);
