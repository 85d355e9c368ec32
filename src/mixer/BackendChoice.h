#pragma once
#include <QObject>

class MixerBackend;

// Picks the back end once at start: a sound server that accepts us (answering or not yet), else the
// sound card, else none.
MixerBackend* createMixerBackend(QObject* parent);
