#pragma once
// A back end's device as plain data: what each line is, its name and values, and the id that its
// writes name. Discovery reads only this; every back end fills it from its own system's terms.

#include "mixer/OutputDevices.h"

#include <cstdint>
#include <string>
#include <vector>

enum class LineKind
{
    Master,     // the output the strips control: a sound server's default sink, a card's master level
    Stream,     // a program playing on the master (it comes, goes and changes places)
    CardSource, // one of a sound card's fixed playback lines
    Treble,     // the master's tone controls
    Bass,
    OnOff, // the master's special switch
    Input, // the default input (a microphone): its capture level and mute
};

struct MixerLine
{
    LineKind kind = LineKind::Stream;
    std::uint32_t id = 0;       // the same for the line's whole life, never 0; writes name it
    std::string name;           // UTF-8
    std::string iconName;       // the program behind a stream: its icon theme name (on Windows where
                                // its icon is: "file,index", "@file,-id", or its program file); often empty
    std::uint32_t channels = 0; // as the line reports them; may be 0
    bool hasLevel = true;
    std::vector<std::uint32_t> levels; // mixer values 0..65535 per channel, when hasLevel
    bool hasMute = false;
    bool muted = false;
    bool on = false; // on/off lines

    bool operator==(const MixerLine&) const = default;
};

struct MixerSnapshot
{
    std::string deviceName;            // UTF-8
    bool streamSources = false;        // the sources are a sound server's streams
    std::vector<OutputDevice> outputs; // a sound server's sinks; empty for a single output
    bool recording = false;            // some program records from an input (not from an output's monitor)
    // The master first, then the sources in the mixer's own order; tone and on/off lines anywhere.
    std::vector<MixerLine> lines;

    // The first line of that kind, or nullptr.
    const MixerLine* find(LineKind kind) const
    {
        for (const MixerLine& line : lines)
            if (line.kind == kind)
                return &line;
        return nullptr;
    }

    bool operator==(const MixerSnapshot&) const = default;
};
