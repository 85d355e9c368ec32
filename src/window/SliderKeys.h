#pragma once
#include <optional>

// The slider keys: UP/LEFT one percent louder (-655), DOWN/RIGHT quieter (+655), PAGE UP/DOWN -/+6553,
// HOME the top (0), END the bottom (65535). The result stays within 0..65535; nullopt for other keys.
std::optional<int> sliderKeyStep(int qtKey, int position);
