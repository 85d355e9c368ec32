#include "mixer/BackendChoice.h"

#include "mixer/AlsaMixer.h"
#include "mixer/NullMixer.h"
#include "mixer/PulseMixer.h"

std::unique_ptr<MixerBackend> createMixerBackend()
{
    // A sound server that answers wins: it owns the card and mixes the programs' streams.
    auto pulse = std::make_unique<PulseMixer>();
    if (pulse->mixerGetNumDevs() != 0)
        return pulse;
    pulse.reset();
    // The sound card's own mixer, when no sound server has answered.
    if (std::unique_ptr<AlsaMixer> alsa = AlsaMixer::create())
        return alsa;
    return std::make_unique<NullMixer>();
}
