#pragma once
#include "mixer/MixerBackend.h"

// The back end when no sound system answers: no device, so start-up reports that no mixer exists.
class NullMixer : public MixerBackend
{
public:
    bool hasDevice() override { return false; }
    std::optional<MixerSnapshot> snapshot() override { return std::nullopt; }
    bool setChannels(std::uint32_t, const std::vector<std::uint32_t>&) override { return false; }
    bool setMute(std::uint32_t, bool) override { return false; }
};
