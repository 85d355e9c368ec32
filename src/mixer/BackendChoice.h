#pragma once
#include <memory>

class MixerBackend;

// Picks the back end once at start: a sound server that accepts us (answering or not yet), else the
// sound card, else none.
std::unique_ptr<MixerBackend> createMixerBackend();
