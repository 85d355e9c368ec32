#pragma once
// The mixer reads answered from the Core Audio state: the default output endpoint is the speakers
// destination and its audio sessions are the sources.

#include "mixer/ModMixerAPI.h"
#include "mixer/win/CoreAudioState.h"

namespace CoreAudioSnapshot {

MMRESULT getDevCaps(const CoreAudioState& state, MIXERCAPS* caps);
MMRESULT getLineInfo(const CoreAudioState& state, MIXERLINE* line, std::uint32_t flags);
MMRESULT getLineControls(const CoreAudioState& state, MIXERLINECONTROLS* query, std::uint32_t flags);
MMRESULT getControlDetails(const CoreAudioState& state, MIXERCONTROLDETAILS* details);
// Applies a write to the line it names; gives that line, or nullptr when the id names nothing there.
CoreAudioLine* applyWrite(CoreAudioState& state, const MIXERCONTROLDETAILS& details);

} // namespace CoreAudioSnapshot
