#include "mixer/win/CoreAudioSnapshot.h"

#include "mixer/MixerText.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using namespace CoreAudioIds;

} // namespace

namespace CoreAudioSnapshot {

MMRESULT getDevCaps(const CoreAudioState& state, MIXERCAPS* caps)
{
    *caps = MIXERCAPS{};
    copyText(caps->szPname, sizeof caps->szPname, state.deviceName);
    // Always one destination: without an endpoint it is not of the speakers type, and one that
    // appears later is found by the next discovery pass.
    caps->cDestinations = 1;
    return MMSYSERR_NOERROR;
}

MMRESULT getLineInfo(const CoreAudioState& state, MIXERLINE* line, std::uint32_t flags)
{
    auto fill = [line](std::uint32_t id, std::uint32_t type, const CoreAudioLine& l,
                       std::uint32_t connections) {
        line->dwLineID = id;
        line->fdwLine = 0;
        line->dwComponentType = type;
        line->cChannels = static_cast<std::uint32_t>(l.levels.size());
        line->cConnections = connections;
        line->cControls = l.hasVolume ? 2 : 0;
        copyText(line->szShortName, sizeof line->szShortName, l.name);
        copyText(line->szName, sizeof line->szName, l.name);
    };
    auto fillSpeakers = [&] {
        fill(make(Endpoint, Line, state.endpointSerial), MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, state.endpoint,
             static_cast<std::uint32_t>(state.sessions.size()));
    };
    auto fillSource = [&](std::uint32_t source) {
        const auto it = std::next(state.sessions.begin(), source);
        fill(make(Session, Line, it->first), MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, it->second, 0);
    };

    switch (flags) {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (line->dwDestination != 0)
            return MIXERR_INVALLINE;
        if (state.hasEndpoint) {
            fillSpeakers();
        } else {
            CoreAudioLine none;
            none.hasVolume = false;
            fill(make(NoEndpoint, Line, 0), MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, none, 0);
        }
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_SOURCE:
        if (line->dwDestination != 0 || !state.hasEndpoint || line->dwSource >= state.sessions.size())
            return MIXERR_INVALLINE;
        fillSource(line->dwSource);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        if (line->dwComponentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS && state.hasEndpoint) {
            fillSpeakers();
            return MMSYSERR_NOERROR;
        }
        if (line->dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT && state.hasEndpoint &&
            !state.sessions.empty()) {
            fillSource(0);
            return MMSYSERR_NOERROR;
        }
        return MIXERR_INVALLINE;
    default:
        return MMSYSERR_INVALPARAM;
    }
}

MMRESULT getLineControls(const CoreAudioState& state, MIXERLINECONTROLS* query, std::uint32_t flags)
{
    if (flags != MIXER_GETLINECONTROLSF_ONEBYTYPE || !query->pamxctrl)
        return MMSYSERR_INVALPARAM;
    const CoreAudioLine* line = partOf(query->dwLineID) == Line ? state.lineOf(query->dwLineID) : nullptr;
    if (!line)
        return MIXERR_INVALLINE;
    const auto kind = static_cast<Kind>(kindOf(query->dwLineID));
    const std::uint32_t serial = serialOf(query->dwLineID);
    MIXERCONTROL& out = *query->pamxctrl;
    out = MIXERCONTROL{};
    if (!line->hasVolume)
        return MIXERR_INVALCONTROL;
    const bool volume = query->dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME;
    if (!describeLevelOrMute(out, query->dwControlType, make(kind, volume ? Volume : Mute, serial)))
        return MIXERR_INVALCONTROL;
    return MMSYSERR_NOERROR;
}

MMRESULT getControlDetails(const CoreAudioState& state, MIXERCONTROLDETAILS* details)
{
    const CoreAudioLine* line = state.lineOf(details->dwControlID);
    const std::uint32_t part = partOf(details->dwControlID);
    if (!line || !line->hasVolume || !details->paDetails || part == Line)
        return MIXERR_INVALCONTROL;
    const std::size_t n = line->levels.size();
    for (std::uint32_t ch = 0; ch < details->cChannels; ++ch) {
        if (part == Mute)
            details->paDetails[ch] = line->mute ? 1 : 0;
        else
            details->paDetails[ch] = n == 0 ? 0 : line->levels[std::min<std::size_t>(ch, n - 1)];
    }
    return MMSYSERR_NOERROR;
}

CoreAudioLine* applyWrite(CoreAudioState& state, const MIXERCONTROLDETAILS& details)
{
    CoreAudioLine* line = state.lineOf(details.dwControlID);
    const std::uint32_t part = partOf(details.dwControlID);
    if (!line || !line->hasVolume || !details.paDetails || details.cChannels == 0 || part == Line)
        return nullptr;
    if (part == Mute) {
        line->mute = details.paDetails[0] != 0;
        return line;
    }
    if (line->levels.empty())
        return nullptr;
    // One value sets every channel; more set one channel each (the last repeats over any extra channels).
    const std::uint32_t last = details.cChannels - 1;
    for (std::size_t ch = 0; ch < line->levels.size(); ++ch)
        line->levels[ch] = std::min<std::uint32_t>(details.paDetails[std::min<std::size_t>(ch, last)], 65535);
    return line;
}

} // namespace CoreAudioSnapshot
