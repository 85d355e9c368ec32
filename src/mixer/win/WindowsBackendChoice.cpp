#include "mixer/BackendChoice.h"

#include "mixer/NullMixer.h"
#include "mixer/win/CoreAudioMixer.h"

std::unique_ptr<MixerBackend> createMixerBackend()
{
    // Core Audio whenever its service answers, also with no output yet (its lines come with one);
    // without the service, start-up reports that no mixer exists.
    auto coreAudio = std::make_unique<CoreAudioMixer>();
    if (coreAudio->hasDevice())
        return coreAudio;
    return std::make_unique<NullMixer>();
}
