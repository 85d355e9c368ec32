#include "mixer/BackendChoice.h"

#include "mixer/NullMixer.h"
#include "mixer/PulseMixer.h"

MixerBackend* createMixerBackend(QObject* parent)
{
    auto* pulse = new PulseMixer(parent);
    if (pulse->mixerGetNumDevs() != 0)
        return pulse;
    delete pulse;
    return new NullMixer(parent);
}
