#include "mixer/PulseSnapshot.h"

#include "mixer/ChannelLevels.h"
#include "mixer/PulseVolume.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace PulseIds;

std::string streamName(const char* applicationName, const char* mediaName)
{
    if (applicationName && *applicationName)
        return applicationName;
    if (mediaName && *mediaName)
        return mediaName;
    return "Stream";
}

bool serverMovesStreams(const char* serverName, const char* serverVersion)
{
    const std::string name = serverName ? serverName : "";
    if (name.find("PipeWire") != std::string::npos)
        return true;
    const int major = serverVersion ? std::atoi(serverVersion) : 0;
    return major >= 14;
}

std::string streamIconName(const char* applicationIconName, const char* processBinary)
{
    constexpr std::size_t kMaxIconName = 255;
    for (const char* candidate : {applicationIconName, processBinary}) {
        if (!candidate || !*candidate || *candidate == '.')
            continue;
        const std::string name = candidate;
        if (name.size() <= kMaxIconName && name.find_first_of("/\\") == std::string::npos)
            return name;
    }
    return {};
}

void PulseSnapshot::rebuildView()
{
    hasSpeakers = false;
    hasMicrophone = false;
    sources.clear();
    for (const auto& [index, source] : inputs)
        if (!defaultSource.empty() && source.key == defaultSource && !source.monitor) {
            microphone = index;
            hasMicrophone = true;
        }
    for (const auto& [index, sink] : sinks)
        if (!defaultSink.empty() && sink.key == defaultSink) {
            speakers = index;
            hasSpeakers = true;
        }
    if (!hasSpeakers)
        return;
    for (const auto& [index, stream] : streams)
        if (stream.sink == speakers)
            sources.push_back(index);
}

bool PulseSnapshot::recording() const
{
    for (const auto& [index, source] : recorders) {
        const auto it = inputs.find(source);
        if (it != inputs.end() && !it->second.monitor)
            return true;
    }
    return false;
}

const PulseLine* PulseSnapshot::lineOf(std::uint32_t id) const
{
    if (kindOf(id) != Sink && kindOf(id) != Stream && kindOf(id) != Source)
        return nullptr;
    const auto& lines = kindOf(id) == Sink ? sinks : kindOf(id) == Stream ? streams : inputs;
    const auto it = lines.find(indexOf(id));
    return it == lines.end() ? nullptr : &it->second;
}

PulseLine* PulseSnapshot::lineOf(std::uint32_t id)
{
    return const_cast<PulseLine*>(std::as_const(*this).lineOf(id));
}

std::vector<OutputDevice> PulseSnapshot::outputs() const
{
    std::vector<OutputDevice> devices;
    devices.reserve(sinks.size());
    for (const auto& [index, sink] : sinks)
        devices.push_back({index, sink.key, sink.name, !sink.key.empty() && sink.key == defaultSink});
    return devices;
}

std::vector<PlayingStream> PulseSnapshot::playing() const
{
    std::vector<PlayingStream> all;
    for (const auto& [index, stream] : streams) {
        const auto sink = sinks.find(stream.sink);
        all.push_back(
            {make(Stream, index), stream.name, sink == sinks.end() ? std::string() : sink->second.key});
    }
    return all;
}

MixerSnapshot PulseSnapshot::plain() const
{
    auto lineOf = [](LineKind kind, std::uint32_t id, const PulseLine& l) {
        MixerLine line;
        line.kind = kind;
        line.id = id;
        line.name = l.name;
        line.iconName = l.iconName;
        line.channels = static_cast<std::uint32_t>(l.volume.size());
        line.hasLevel = l.hasVolume;
        for (std::uint32_t v : l.volume)
            line.levels.push_back(PulseVolume::fromPulse(v));
        line.hasMute = true;
        line.muted = l.mute;
        return line;
    };
    MixerSnapshot s;
    // Before the server's first answer nothing has told us its name.
    s.deviceName = hasSpeakers ? sinks.at(speakers).name : serverName;
    if (s.deviceName.empty())
        s.deviceName = "PulseAudio";
    s.streamSources = true;
    s.outputs = outputs();
    s.recording = recording();
    // Without a default sink there is no master; one that appears later is found by the next pass.
    if (!hasSpeakers)
        return s;
    s.lines.push_back(lineOf(LineKind::Master, make(Sink, speakers), sinks.at(speakers)));
    for (std::uint32_t index : sources)
        s.lines.push_back(lineOf(LineKind::Stream, make(Stream, index), streams.at(index)));
    if (hasMicrophone)
        s.lines.push_back(lineOf(LineKind::Input, make(Source, microphone), inputs.at(microphone)));
    return s;
}

PulseLine* PulseSnapshot::applyLevels(std::uint32_t lineId, const std::vector<std::uint32_t>& levels)
{
    PulseLine* line = lineOf(lineId);
    if (!line || levels.empty() || !line->hasVolume || line->volume.empty())
        return nullptr;
    const std::vector<std::uint32_t> fitted = ChannelLevels::fitted(levels, line->volume.size());
    for (std::size_t ch = 0; ch < fitted.size(); ++ch)
        line->volume[ch] = PulseVolume::toPulse(fitted[ch]);
    return line;
}

PulseLine* PulseSnapshot::applyMute(std::uint32_t lineId, bool muted)
{
    PulseLine* line = lineOf(lineId);
    if (line)
        line->mute = muted;
    return line;
}
