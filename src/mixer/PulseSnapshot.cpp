#include "mixer/PulseSnapshot.h"

#include "mixer/PulseVolume.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using namespace PulseIds;

std::uint32_t channelsOf(const PulseLine& line)
{
    return static_cast<std::uint32_t>(line.volume.size());
}

} // namespace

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
    sources.clear();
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

const PulseLine* PulseSnapshot::lineOf(std::uint32_t id) const
{
    if (kindOf(id) != Sink && kindOf(id) != Stream)
        return nullptr;
    const auto& lines = kindOf(id) == Sink ? sinks : streams;
    const auto it = lines.find(indexOf(id));
    return it == lines.end() ? nullptr : &it->second;
}

PulseLine* PulseSnapshot::lineOf(std::uint32_t id)
{
    return const_cast<PulseLine*>(std::as_const(*this).lineOf(id));
}

MMRESULT PulseSnapshot::getDevCaps(MIXERCAPS* caps) const
{
    *caps = MIXERCAPS{};
    const std::string& name = hasSpeakers ? sinks.at(speakers).name : serverName;
    // Before the server's first answer nothing has told us its name.
    copyText(caps->szPname, sizeof caps->szPname, name.empty() ? std::string("PulseAudio") : name);
    // Always one destination: when no default sink exists it is not of the speakers type, and one that
    // appears later is found by the next discovery pass.
    caps->cDestinations = 1;
    caps->fdwSupport = MIXERCAPS_SUPPORTF_STREAMSOURCES;
    return MMSYSERR_NOERROR;
}

MMRESULT PulseSnapshot::getLineInfo(MIXERLINE* line, std::uint32_t flags) const
{
    auto fill = [line](std::uint32_t id, std::uint32_t type, const PulseLine& l, std::uint32_t connections) {
        line->dwLineID = id;
        line->fdwLine = 0;
        line->dwComponentType = type;
        line->cChannels = channelsOf(l);
        line->cConnections = connections;
        line->cControls = l.hasVolume ? 2 : 1;
        copyText(line->szShortName, sizeof line->szShortName, l.name);
        copyText(line->szName, sizeof line->szName, l.name);
    };
    auto fillSpeakers = [&] {
        fill(make(Sink, Line, speakers), MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, sinks.at(speakers),
             static_cast<std::uint32_t>(sources.size()));
    };
    auto fillSource = [&](std::size_t s) {
        fill(make(Stream, Line, sources[s]), MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, streams.at(sources[s]), 0);
    };

    switch (flags) {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (line->dwDestination != 0)
            return MIXERR_INVALLINE;
        if (hasSpeakers) {
            fillSpeakers();
        } else {
            PulseLine none;
            none.hasVolume = false;
            fill(make(NoSink, Line, 0), MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, none, 0);
            line->cControls = 0;
        }
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_SOURCE:
        if (line->dwDestination != 0 || !hasSpeakers || line->dwSource >= sources.size())
            return MIXERR_INVALLINE;
        fillSource(line->dwSource);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        if (line->dwComponentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS && hasSpeakers) {
            fillSpeakers();
            return MMSYSERR_NOERROR;
        }
        if (line->dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT && !sources.empty()) {
            fillSource(0);
            return MMSYSERR_NOERROR;
        }
        return MIXERR_INVALLINE;
    default:
        return MMSYSERR_INVALPARAM;
    }
}

MMRESULT PulseSnapshot::getLineControls(MIXERLINECONTROLS* query, std::uint32_t flags) const
{
    if (flags != MIXER_GETLINECONTROLSF_ONEBYTYPE || !query->pamxctrl)
        return MMSYSERR_INVALPARAM;
    const PulseLine* line = partOf(query->dwLineID) == Line ? lineOf(query->dwLineID) : nullptr;
    if (!line)
        return MIXERR_INVALLINE;
    const auto kind = static_cast<Kind>(kindOf(query->dwLineID));
    const std::uint32_t index = indexOf(query->dwLineID);
    MIXERCONTROL& out = *query->pamxctrl;
    const bool volume = query->dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME;
    if ((volume && !line->hasVolume) ||
        !describeLevelOrMute(out, query->dwControlType, make(kind, volume ? Volume : Mute, index))) {
        out = MIXERCONTROL{};
        return MIXERR_INVALCONTROL;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT PulseSnapshot::getControlDetails(MIXERCONTROLDETAILS* details) const
{
    const PulseLine* line = lineOf(details->dwControlID);
    const std::uint32_t part = partOf(details->dwControlID);
    if (!line || !details->paDetails || part == Line || (part == Volume && !line->hasVolume))
        return MIXERR_INVALCONTROL;
    const std::size_t n = line->volume.size();
    for (std::uint32_t ch = 0; ch < details->cChannels; ++ch) {
        if (part == Mute)
            details->paDetails[ch] = line->mute ? 1 : 0;
        else
            details->paDetails[ch] =
                n == 0 ? 0 : PulseVolume::fromPulse(line->volume[std::min<std::size_t>(ch, n - 1)]);
    }
    return MMSYSERR_NOERROR;
}

PulseLine* PulseSnapshot::applyWrite(const MIXERCONTROLDETAILS& details)
{
    PulseLine* line = lineOf(details.dwControlID);
    const std::uint32_t part = partOf(details.dwControlID);
    if (!line || !details.paDetails || details.cChannels == 0 || part == Line)
        return nullptr;
    if (part == Mute) {
        line->mute = details.paDetails[0] != 0;
        return line;
    }
    if (!line->hasVolume || line->volume.empty())
        return nullptr;
    // One value sets every channel; more set one channel each (the last repeats over any extra channels).
    const std::uint32_t last = details.cChannels - 1;
    for (std::size_t ch = 0; ch < line->volume.size(); ++ch)
        line->volume[ch] = PulseVolume::toPulse(details.paDetails[std::min<std::size_t>(ch, last)]);
    return line;
}
