#include "mixer/BackendChoice.h"

#include "mixer/AlsaMixer.h"
#include "mixer/NullMixer.h"
#include "mixer/PulseMixer.h"

namespace {

// A server that is there answers in milliseconds; one that is stopped, overloaded or still starting
// must not hold the window back: it keeps being tried, and its lines appear once it answers.
constexpr auto kServerAnswerWait = std::chrono::milliseconds(400);

} // namespace

MixerBackend* createMixerBackend(QObject* parent)
{
    // A sound server wins, also before it answers: it owns the card and mixes the programs' streams.
    auto* pulse = new PulseMixer(parent, kServerAnswerWait);
    if (pulse->mixerGetNumDevs() != 0)
        return pulse;
    delete pulse;
    // The sound card's own mixer, when nothing listens where a sound server would.
    if (MixerBackend* alsa = AlsaMixer::create(parent))
        return alsa;
    return new NullMixer(parent);
}
