#include "mixer/BackendChoice.h"

#include "mixer/AlsaMixer.h"
#include "mixer/NullMixer.h"

MixerBackend* createMixerBackend(QObject* parent)
{
    // The sound card's own mixer, when no sound server has answered.
    if (MixerBackend* alsa = AlsaMixer::create(parent))
        return alsa;
    return new NullMixer(parent);
}
