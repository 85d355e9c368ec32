#pragma once
// Reading screenshots: which pixels match a colour test, where they lie, how two pictures differ.

#include <QImage>
#include <QRect>
#include <functional>
#include <utility>
#include <vector>

namespace ScreenPixels {

using ColorTest = std::function<bool(QRgb)>;

// The fill of a sounding mute marker, and the bright red of the muted tray picture's frame.
bool isMarkerGreen(QRgb c);
bool isBrightRed(QRgb c);

int count(const QImage& image, const ColorTest& test, QRect area = {});
// Runs of neighbouring columns of area that hold at least one matching pixel, as [first, last] x.
std::vector<std::pair<int, int>> columnRuns(const QImage& image, const ColorTest& test, QRect area = {});
// How many pixels of area differ; pictures of different sizes differ everywhere.
int differing(const QImage& a, const QImage& b, QRect area = {});

} // namespace ScreenPixels
