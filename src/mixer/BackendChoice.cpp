#include "mixer/BackendChoice.h"

#include "mixer/AlsaMixer.h"
#include "mixer/NullMixer.h"
#include "mixer/PulseMixer.h"

MixerBackend* createMixerBackend(QObject* parent)
{
    // A sound server that answers wins: it owns the card and mixes the programs' streams.
    auto* pulse = new PulseMixer(parent);
    if (pulse->mixerGetNumDevs() != 0)
        return pulse;
    delete pulse;
    // The sound card's own mixer, when no sound server has answered.
    if (MixerBackend* alsa = AlsaMixer::create(parent))
        return alsa;
    return new NullMixer(parent);
}
