#pragma once
// Keys the focused strip slider handles on key press (with auto-repeat), and the TAB focus order.

#include "window/KeyStroke.h"

#include <optional>
#include <span>

// The slider's new position (0 = top, loudest .. 65535) for a volume key, or nothing for any other key.
// ALT keys belong to the window (ALT+UP moves it), not to the slider.
std::optional<int> sliderKeyStep(const KeyStroke& key, int position);

// +1 for TAB, -1 for SHIFT+TAB, 0 otherwise.
int focusStep(const KeyStroke& key);

// The strip whose slider takes the focus after `current` going `step` (+1 or -1) over the shown strips,
// wrapping around at either end. A hidden `current` counts by its place; one outside the strips starts
// before the first (or after the last). -1 when no strip is shown.
int nextFocusStrip(std::span<const bool> shown, int current, int step);
