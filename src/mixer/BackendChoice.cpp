#include "mixer/BackendChoice.h"

#include "mixer/NullMixer.h"

MixerBackend* createMixerBackend(QObject* parent)
{
    return new NullMixer(parent);
}
