#pragma once
// Opening an ALSA control device without trusting it to return: a plug-in may wait for a sound server
// that accepted the connection but never answers, and alsa-lib gives it no time limit.

#include <chrono>
#include <string>

typedef struct _snd_mixer snd_mixer_t;

namespace AlsaOpen {

// The simple mixer of device, attached and loaded; nullptr when that failed, took longer than limit or
// would go through a sound server's plug-in. An open that overruns goes on in the background and is
// closed when it ends.
snd_mixer_t* openMixer(const std::string& device, std::chrono::milliseconds limit);

// True when the configuration defines the control device as a sound server's plug-in (PulseAudio's or
// PipeWire's), which would reach the server the PulseAudio back end already tried.
bool isSoundServerPlugin(const std::string& device);

} // namespace AlsaOpen
