#pragma once
// Keys the focused strip slider handles on key press (with auto-repeat). TAB and SHIFT+TAB are Qt's own
// focus chain, in which the sliders are the only widgets that take the focus.

#include "core/KeyStroke.h"

#include <optional>

// The slider's new position (0 = top, loudest .. 65535) for a volume key, or nothing for any other key.
// ALT keys belong to the window (ALT+UP moves it), not to the slider.
std::optional<int> sliderKeyStep(const KeyStroke& key, int position);
