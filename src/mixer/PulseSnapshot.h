#pragma once
// What the sound server last told us, as plain data, and the mixer's snapshot made from it. The back end
// keeps one current behind a lock; reads never talk to the server.

#include "mixer/MixerSnapshot.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Line ids carry the server's index of the sink or stream, so an id handed out before the set of
// streams changed still names the same stream (or nothing). Never 0.
namespace PulseIds {
enum Kind : std::uint32_t
{
    Sink = 1,
    Stream = 2,
    Source = 3
};
constexpr std::uint32_t kIndexBits = 28;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t make(Kind kind, std::uint32_t index)
{
    return kind << kIndexBits | (index & kIndexMask);
}
constexpr std::uint32_t kindOf(std::uint32_t id)
{
    return id >> kIndexBits;
}
constexpr std::uint32_t indexOf(std::uint32_t id)
{
    return id & kIndexMask;
}
} // namespace PulseIds

struct PulseLine
{
    std::string name;                  // shown name, at most 63 bytes, cut on a UTF-8 boundary
    std::string key;                   // sinks, sources: the server's name, matched against the default
    bool monitor = false;              // sources: an output's monitor, never the input
    std::uint32_t sink = 0;            // streams: index of the sink they play on
    std::string iconName;              // streams: the icon theme name of their program, may be empty
    std::vector<std::uint32_t> volume; // server volume per channel (0x10000 = 100 %)
    bool hasVolume = true;
    bool mute = false;

    // Writes sent and not yet acknowledged; while any are, the server's older word on volume and mute
    // is not taken, and resync asks for a fresh look once they are all answered.
    int pendingWrites = 0;
    bool resync = false;

    bool sameAs(const PulseLine& o) const
    {
        return name == o.name && key == o.key && monitor == o.monitor && sink == o.sink &&
               iconName == o.iconName && volume == o.volume && hasVolume == o.hasVolume && mute == o.mute;
    }
};

struct PulseSnapshot
{
    std::string serverName;
    bool serverMovesStreams = true; // to a new default by itself (see serverMovesStreams())
    std::string defaultSink;
    std::string defaultSource;
    std::map<std::uint32_t, PulseLine> sinks;         // by server index
    std::map<std::uint32_t, PulseLine> streams;       // by server index, so in index order
    std::map<std::uint32_t, PulseLine> inputs;        // the server's sources, monitors included, by index
    std::map<std::uint32_t, std::uint32_t> recorders; // source output index: the source it records from

    // Derived by rebuildView(): the default sink and the streams on it, in index order.
    std::uint32_t speakers = 0;
    bool hasSpeakers = false;
    std::vector<std::uint32_t> sources;
    std::uint32_t microphone = 0; // the default source, when it is no monitor
    bool hasMicrophone = false;

    void rebuildView();
    // Whether a program records from a source that is no monitor.
    bool recording() const;

    // The default sink as the master and its streams as the sources, on the mixer's level scale.
    MixerSnapshot plain() const;
    std::vector<OutputDevice> outputs() const;
    std::vector<PlayingStream> playing() const;
    // Each applies a write to the line it names; gives that line, or nullptr when the id names nothing
    // here that takes it. levels: one per channel, or one for all (the last repeats).
    PulseLine* applyLevels(std::uint32_t lineId, const std::vector<std::uint32_t>& levels);
    PulseLine* applyMute(std::uint32_t lineId, bool muted);

    const PulseLine* lineOf(std::uint32_t id) const;
    PulseLine* lineOf(std::uint32_t id);
};

// The shown name of a stream: its application, else its media, else a plain word.
std::string streamName(const char* applicationName, const char* mediaName);
// Whether the server moves the streams that follow the default to a new default by itself: PulseAudio
// from 14.0 on and PipeWire do. Moving them ourselves there would tie each to that output for good.
bool serverMovesStreams(const char* serverName, const char* serverVersion);
// The icon of a stream's program: its application's icon name, else the program file's name. Only a
// plain name is taken (no folder, not hidden), so what a program says cannot point the icon lookup at
// files elsewhere. Empty when neither will do.
std::string streamIconName(const char* applicationIconName, const char* processBinary);
