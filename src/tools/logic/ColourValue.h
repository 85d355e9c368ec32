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
// The one table of system colours, for the main window, the tool windows and the colour window alike:
// the palette role standing for a system colour index (0x0F button face, 0x10 button shadow, ...).
QPalette::ColorRole systemColourRole(int index);
// A system colour as the palette shows it. The inactive caption (0x03) is the inactive highlight, or the
// mid tone where a style does not dim it, so that the title bar still shows the activation.
QColor systemColour(int index, const QPalette& palette);
QColor toQColor(std::int32_t colour, const QPalette& palette);
// The red, green and blue that the colour shows as, system colours included.
Rgb shownRgb(std::int32_t colour, const QPalette& palette);
