#pragma once
#include "core/Twips.h"
#include "core/WindowTwips.h"
// Tool-window positions: held in twips as signed 16-bit numbers, placed back on a screen that exists.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

class QWidget;

std::int16_t pixelsToTwips16(int pixels, double twipsPerPixel); // rounded, held to -32768..32767
int twipsToPixels(int twips, double twipsPerPixel);

// False when a window with this frame would lie entirely off every screen.
bool isOnAnyScreen(const QRect& frame, const QList<QRect>& screens);
QPoint centredOn(const QRect& screen, QSize size);
// The wanted position, or the centre of the primary screen when that would be off every screen (a
// position saved on a monitor that is gone).
QPoint reachablePosition(QPoint wanted, QSize size, const QList<QRect>& screens, const QRect& primary);

// The start-up default of a window of this outer size: centred on the primary screen, in twips.
QPoint centredTwips(QSize outerPixels);

// Whether the window placed at this stored position would be on some screen.
bool isReachable(const QWidget& window, std::int16_t leftTwips, std::int16_t topTwips);
void placeWindow(QWidget& window, std::int16_t leftTwips, std::int16_t topTwips);
void storeWindowPosition(const QWidget& window, std::int16_t& leftTwips, std::int16_t& topTwips);

// The main window's rectangle from its stored twips, made reachable: a size beyond the desktop is cut
// to it, and a window entirely off every screen (a monitor may have gone since the file was written)
// is centred on the primary one.
QRect reachableGeometry(const WindowTwips& twips, double twipsPerPixel, const QList<QRect>& screens,
                        const QRect& primary);
QRect reachableGeometry(const WindowTwips& twips);
