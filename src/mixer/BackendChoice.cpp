#include "mixer/BackendChoice.h"

#include "mixer/AlsaMixer.h"
#include "mixer/NullMixer.h"
#include "mixer/PulseMixer.h"

namespace {

// A server that is there answers in milliseconds; one that is stopped, overloaded or still starting
// must not hold the window back: it keeps being tried, and its lines appear once it answers.
constexpr auto kServerAnswerWait = std::chrono::milliseconds(400);

} // namespace

std::unique_ptr<MixerBackend> createMixerBackend()
{
    // A sound server wins, also before it answers: it owns the card and mixes the programs' streams.
    auto pulse = std::make_unique<PulseMixer>(kServerAnswerWait);
    if (pulse->hasDevice())
        return pulse;
    pulse.reset();
    // The sound card's own mixer, when nothing listens where a sound server would.
    if (std::unique_ptr<AlsaMixer> alsa = AlsaMixer::create())
        return alsa;
    return std::make_unique<NullMixer>();
}
