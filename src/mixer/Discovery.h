#pragma once
// What one discovery pass found, as a plain value: the channel table and how each line's strip is to
// look. The window compares it with what it shows.

#include "mixer/ChannelRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The parts of a line's strip that the mixer decides. A strip starts as built (everything on, name
// "---"); a pass takes away what its line lacks.
struct LineView
{
    std::string name = "---";  // UTF-8; set by the first pass over the line set
    std::string iconName;      // the icon theme name of the program behind a source; often empty
    bool sliderEnabled = true; // a strip shows only while its slider is enabled
    bool muteEnabled = true;   // the mute box and marker exist
    bool markerShown = true;   // the mute marker is drawn (tone strips have none)
    bool buttonFace = false;   // the readout sits on the button face (tone strips)

    bool operator==(const LineView&) const = default;
};

struct Discovery
{
    static constexpr int kMaxSources = 16;
    static constexpr int kStrips = kMaxSources + 3;

    int sourceCount = 0;
    std::vector<ChannelRecord> table = std::vector<ChannelRecord>(3); // rows 0..sourceCount+2
    std::array<LineView, kStrips> lines{};
    bool onOffEnabled = true; // the master line has the special on/off control
    bool trebBassAvailable = false;
    // Destination, source and input line ids: a change means the set of streams, the default output or
    // the default input changed.
    std::vector<std::uint32_t> lineIds;
    // The input (a microphone), beside the strips above: no row of the table, a record of its own.
    bool hasInput = false;
    ChannelRecord input;
    LineView inputView;
    bool recording = false; // some program records from an input

    int trebleRow() const { return sourceCount + 1; }
    int bassRow() const { return sourceCount + 2; }
    bool isToneRow(int row) const { return row > sourceCount; }
};
