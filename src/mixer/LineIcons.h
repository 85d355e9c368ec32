#pragma once
// A back end's knowledge of which program stands behind a line, beside the mixer operations: a sound
// server's stream names the icon of its application. Back ends without it leave the device icons.

#include <cstdint>
#include <string>

class LineIcons
{
public:
    virtual ~LineIcons() = default;

    // The icon theme name for the line of that id (mixerGetLineInfo's dwLineID); empty when none is known.
    // Cheap: answered from memory.
    virtual std::string lineIconName(std::uint32_t lineId) const = 0;
};
