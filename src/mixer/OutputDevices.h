#pragma once
// A back end's choice of output device, beside the mixer operations: a sound server has several
// outputs (speakers, headphones, HDMI) of which the default one is the master line. A back end with a
// single output (the sound card's own mixer) has none of this.

#include <cstdint>
#include <string>
#include <vector>

struct OutputDevice
{
    std::uint32_t index = 0; // the server's index, as its own tools show it
    std::string name;        // the server's name, unique among the outputs
    std::string description; // what users know it by (UTF-8)
    bool isDefault = false;

    bool operator==(const OutputDevice&) const = default;
};

// A playing stream and the output it plays on.
struct PlayingStream
{
    std::uint32_t lineId = 0; // the stream's line id, as the snapshot names it
    std::string name;         // as its strip shows it (UTF-8)
    std::string output;       // the name of the output it plays on
};

class OutputDevices
{
public:
    virtual ~OutputDevices() = default;

    // The outputs as last reported, in the server's index order. Cheap: answered from memory.
    virtual std::vector<OutputDevice> list() const = 0;
    // Makes the named output the default and moves the playing streams to it, as desktop sound settings
    // do. False when no output has that name or nothing could be sent; the change itself arrives later
    // as an outside change.
    virtual bool choose(const std::string& name) = 0;
    // Every playing stream, on whatever output, in the server's order. Answered from memory.
    virtual std::vector<PlayingStream> playing() const { return {}; }
    // Moves one stream to the named output and leaves the others where they are. False when either
    // is unknown or nothing could be sent; the move arrives later as an outside change.
    virtual bool moveStream(std::uint32_t, const std::string&) { return false; }
};
