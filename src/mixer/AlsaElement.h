#pragma once
// What the sound card's simple mixer says about one of its elements, in the card's own units.

#include <string>
#include <vector>

// The capture side of an element (a microphone's level and switch), when it has its own.
struct AlsaCapture
{
    bool hasVolume = false;
    bool hasSwitch = false;
    long minimum = 0;
    long maximum = 0;
    std::vector<long> levels;
    std::vector<bool> switches; // true = capturing
};

struct AlsaElement
{
    std::string name;
    unsigned index = 0;
    bool hasVolume = false; // a playback level, or one shared by playback and capture
    bool hasSwitch = false; // a playback switch, or a shared one
    long minimum = 0;
    long maximum = 0;
    std::vector<long> levels;   // one per playback channel when hasVolume
    std::vector<bool> switches; // one per playback channel when hasSwitch, true = sounding
    AlsaCapture capture;
};
