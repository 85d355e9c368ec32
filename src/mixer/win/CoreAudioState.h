#pragma once
// What Windows last told the Core Audio back end, as plain data: the default output endpoint and its
// audio sessions. Free of Windows headers, so that it can be tested anywhere.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Ids carry the endpoint's or the session's serial number, so an id handed out before the default
// device or the set of sessions changed names the same line, or nothing. Never 0. A line's id has the
// part Line; a write handed to the back end's thread names the line's Volume or Mute part.
namespace CoreAudioIds {
enum Kind : std::uint32_t
{
    Endpoint = 1,
    Session = 2,
    NoEndpoint = 3,
    Input = 4 // the default recording device
};
enum Part : std::uint32_t
{
    Line = 0,
    Volume = 1,
    Mute = 2
};
constexpr std::uint32_t kSerialBits = 26;
constexpr std::uint32_t kSerialMask = (1u << kSerialBits) - 1;
constexpr std::uint32_t make(Kind kind, Part part, std::uint32_t serial)
{
    return kind << 28 | part << kSerialBits | (serial & kSerialMask);
}
constexpr std::uint32_t kindOf(std::uint32_t id)
{
    return id >> 28;
}
constexpr std::uint32_t partOf(std::uint32_t id)
{
    return id >> kSerialBits & 3;
}
constexpr std::uint32_t serialOf(std::uint32_t id)
{
    return id & kSerialMask;
}
} // namespace CoreAudioIds

struct CoreAudioLine
{
    std::string name;                  // UTF-8
    std::string icon;                  // where its program's icon is (UTF-8), or empty
    std::vector<std::uint32_t> levels; // mixer values 0..65535, one per channel; sessions have one
    bool mute = false;
    bool hasVolume = true; // volume and mute can be read and set

    // Writes handed to the back end's thread and not yet done there; until they are, the device's
    // older word on levels and mute is not taken.
    int pendingWrites = 0;

    bool sameAs(const CoreAudioLine& o) const
    {
        return name == o.name && icon == o.icon && levels == o.levels && mute == o.mute &&
               hasVolume == o.hasVolume;
    }
};

struct CoreAudioState
{
    std::string deviceName; // the endpoint's, kept when it goes
    bool hasEndpoint = false;
    std::uint32_t endpointSerial = 0; // new for every endpoint opened
    CoreAudioLine endpoint;
    std::map<std::uint32_t, CoreAudioLine> sessions; // by serial: in the order they were first seen
    bool hasInput = false;                           // the default recording device
    std::uint32_t inputSerial = 0;
    CoreAudioLine input;
    bool recording = false; // one of its sessions is active: a program records
    // False once Windows refused a notice registration: the program then polls, and each snapshot
    // asks the back end's thread to read everything again.
    bool followsNotices = true;
    unsigned wakeUps = 0; // tasks the back end's thread has woken for

    const CoreAudioLine* lineOf(std::uint32_t id) const;
    CoreAudioLine* lineOf(std::uint32_t id);
};

// The state the program's thread reads and the back end's thread writes.
struct CoreAudioShared
{
    std::mutex mutex; // never held while COM is called
    CoreAudioState state;
};

// Takes the device's word on a line, except for levels and mute while writes of ours are still on
// their way; gives whether anything shown changed.
bool mergeLine(CoreAudioLine& line, CoreAudioLine fresh);
