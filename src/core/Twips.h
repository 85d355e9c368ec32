#pragma once
#include <QGuiApplication>
#include <QScreen>

// Window positions are kept in twips: 1440 per inch, 15 per pixel at 96 dots per inch.
inline double twipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}
