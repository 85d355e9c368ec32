#pragma once
// The mixer's snapshot made from the Core Audio state: the default output endpoint is the master and
// its audio sessions are the sources.

#include "mixer/MixerSnapshot.h"
#include "mixer/win/CoreAudioState.h"

namespace CoreAudioSnapshot {

MixerSnapshot plain(const CoreAudioState& state);
// Each applies a write to the line it names; gives that line, or nullptr when the id names nothing
// there that takes it. levels: one per channel, or one for all (the last repeats).
CoreAudioLine* applyLevels(CoreAudioState& state, std::uint32_t lineId,
                           const std::vector<std::uint32_t>& levels);
CoreAudioLine* applyMute(CoreAudioState& state, std::uint32_t lineId, bool muted);

} // namespace CoreAudioSnapshot
