#pragma once
#include <cstdint>

// One row of the channel table: one strip's line. An identifier of 0 means the control is absent.
struct ChannelRecord
{
    std::int32_t Channels = 0;
    std::int32_t LeftValue = 0;  // mixer value staged by the two-channel write
    std::int32_t RightValue = 0;
    std::int32_t Volume = 0; // slider position 0..65535, 0 = top (full level)
    std::int32_t VolumeControlID = 0;
    std::int32_t MuteValue = 0; // 0 sounding, 1 muted
    std::int32_t MuteControlID = 0;
    std::int32_t OnOffValue = 0; // row 0 only
    std::int32_t OnOffControlID = 0;

    bool operator==(const ChannelRecord&) const = default;
};
