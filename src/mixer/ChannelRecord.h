#pragma once
#include <cstdint>
#include <vector>

// One row of the channel table: one strip's line. Each ...ControlID is the id of the line that has the
// control (the one its writes name); 0 means the control is absent.
struct ChannelRecord
{
    std::int32_t Channels = 0;
    std::int32_t LeftValue = 0; // the first two channels' mixer values, as last read or written
    std::int32_t RightValue = 0;
    std::int32_t Volume = 0; // slider position 0..65535, 0 = top (full level): the louder channel
    std::int32_t VolumeControlID = 0;
    std::int32_t MuteValue = 0; // 0 sounding, 1 muted
    std::int32_t MuteControlID = 0;
    std::int32_t OnOffValue = 0; // row 0 only
    std::int32_t OnOffControlID = 0;
    // Every channel's mixer value (0..65535) of the volume control, so that a write keeps the balance.
    std::vector<std::uint32_t> ChannelValues;

    bool operator==(const ChannelRecord&) const = default;
};
