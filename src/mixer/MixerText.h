#pragma once
// The texts and control records a back end answers with, the same for every back end.

#include "mixer/ModMixerAPI.h"

#include <cstddef>
#include <cstdint>
#include <string>

// At most maxBytes of UTF-8 text, cut on a character boundary.
std::string cutUtf8(const std::string& text, std::size_t maxBytes);

// Copies text into a fixed field of size bytes: cut on a character boundary, NUL-filled.
void copyText(char* out, std::size_t size, const std::string& text);

// Fills out as a line's level control (0..65535) or its mute switch, with the given id, for a query of
// that type; false (and out cleared) for any other type.
bool describeLevelOrMute(MIXERCONTROL& out, std::uint32_t controlType, std::uint32_t controlId);
