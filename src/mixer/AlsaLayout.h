#pragma once
// Which of the card's elements play which part: the speakers destination, its sources and the
// destination's tone and on/off controls.

#include "mixer/AlsaElement.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct AlsaLayout
{
    int master = -1; // indices into the element list; -1 when absent
    std::vector<int> sources;
    int treble = -1;
    int bass = -1;
    int onOff = -1;
    int input = -1; // the capture level
};

// Master (else the first element with a level) is the destination; the other elements with a
// level are its sources in the card's order; Treble and Bass (also "Tone Control - ...") are
// the tone controls; the first switch without a level is the on/off control. Capture (else the first
// element with a capture level) is the input.
AlsaLayout planAlsaLayout(const std::vector<AlsaElement>& elements);
