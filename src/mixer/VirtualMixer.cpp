#include "mixer/VirtualMixer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr HMIXER kHandle = 0x5A;
}

VirtualMixer::VirtualMixer(Description description) : m_desc(std::move(description))
{
    std::uint32_t nextLine = 0x10000;
    std::uint32_t nextControl = 1;
    auto number = [&](Line& line) {
        if (line.lineId == 0)
            line.lineId = nextLine++;
        for (Control& c : line.controls)
            if (c.id == 0)
                c.id = nextControl++;
    };
    for (Line& d : m_desc.destinations) {
        number(d);
        for (Line& s : d.sources)
            number(s);
    }
}

VirtualMixer::Line VirtualMixer::source(const std::string& name, std::uint32_t componentType,
                                        std::uint32_t channels, bool withVolume, bool withMute)
{
    Line l;
    l.name = name;
    l.componentType = componentType;
    l.channels = channels;
    if (withVolume)
        l.controls.push_back(
            {MIXERCONTROL_CONTROLTYPE_VOLUME, 0, std::vector<std::uint32_t>(channels ? channels : 1, 0)});
    if (withMute)
        l.controls.push_back({MIXERCONTROL_CONTROLTYPE_MUTE, 0, {0}});
    return l;
}

VirtualMixer::Description VirtualMixer::speakers(int sourceCount, bool treble, bool bass, bool onOff)
{
    Description d;
    Line master = source("Volume Control", MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 2);
    if (treble)
        master.controls.push_back({MIXERCONTROL_CONTROLTYPE_TREBLE, 0, {32768, 32768}});
    if (bass)
        master.controls.push_back({MIXERCONTROL_CONTROLTYPE_BASS, 0, {32768, 32768}});
    if (onOff)
        master.controls.push_back({MIXERCONTROL_CONTROLTYPE_ONOFF, 0, {0}});
    static const char* const names[] = {
        "Wave",  "MIDI",    "CD Audio", "Line In",   "Microphone", "PC Speaker", "Aux",   "Video",
        "Phone", "Digital", "Voice",    "Dictation", "Modem",      "Speakers",   "Synth", "Internal"};
    for (int i = 0; i < sourceCount; ++i)
        master.sources.push_back(source(i < 16 ? names[i] : "Extra " + std::to_string(i)));
    d.destinations.push_back(std::move(master));
    return d;
}

std::uint32_t VirtualMixer::mixerGetNumDevs()
{
    ++m_calls[GetNumDevs];
    return m_desc.numDevs;
}

MMRESULT VirtualMixer::mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t, std::uintptr_t,
                                 std::uint32_t)
{
    ++m_calls[Open];
    if (m_desc.openFails || uMxId >= m_desc.numDevs)
        return MMSYSERR_BADDEVICEID;
    *phmx = kHandle;
    m_open = true;
    return MMSYSERR_NOERROR;
}

MMRESULT VirtualMixer::mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t)
{
    ++m_calls[GetDevCaps];
    if (m_desc.capsFails || uMxId >= m_desc.numDevs)
        return MMSYSERR_BADDEVICEID;
    *pmxcaps = MIXERCAPS{};
    std::strncpy(pmxcaps->szPname, m_desc.deviceName.c_str(), MAXPNAMELEN - 1);
    pmxcaps->cDestinations = static_cast<std::uint32_t>(m_desc.destinations.size());
    pmxcaps->fdwSupport = m_desc.streamSources ? MIXERCAPS_SUPPORTF_STREAMSOURCES : 0;
    return MMSYSERR_NOERROR;
}

void VirtualMixer::fillLine(const Line& line, MIXERLINE* out)
{
    out->dwLineID = line.lineId;
    out->dwComponentType = line.componentType;
    out->cChannels = line.channels;
    out->cConnections = static_cast<std::uint32_t>(line.sources.size());
    out->cControls = static_cast<std::uint32_t>(line.controls.size());
    std::memset(out->szName, 0, sizeof out->szName);
    std::strncpy(out->szName, line.name.c_str(), sizeof out->szName - 1);
    std::memset(out->szShortName, 0, sizeof out->szShortName);
    std::strncpy(out->szShortName, line.name.c_str(), sizeof out->szShortName - 1);
}

MMRESULT VirtualMixer::mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo)
{
    ++m_calls[GetLineInfo];
    if (hmx != kHandle || !m_open)
        return MMSYSERR_INVALHANDLE;
    auto& dests = m_desc.destinations;
    switch (fdwInfo) {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (pmxl->dwDestination >= dests.size())
            return MIXERR_INVALLINE;
        fillLine(dests[pmxl->dwDestination], pmxl);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_SOURCE:
        if (pmxl->dwDestination >= dests.size() ||
            pmxl->dwSource >= dests[pmxl->dwDestination].sources.size())
            return MIXERR_INVALLINE;
        fillLine(dests[pmxl->dwDestination].sources[pmxl->dwSource], pmxl);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        for (const Line& d : dests) {
            if (d.componentType == pmxl->dwComponentType) {
                fillLine(d, pmxl);
                return MMSYSERR_NOERROR;
            }
            for (const Line& s : d.sources)
                if (s.componentType == pmxl->dwComponentType) {
                    fillLine(s, pmxl);
                    return MMSYSERR_NOERROR;
                }
        }
        return MIXERR_INVALLINE;
    default:
        return MMSYSERR_INVALPARAM;
    }
}

VirtualMixer::Line* VirtualMixer::lineById(std::uint32_t id)
{
    for (Line& d : m_desc.destinations) {
        if (d.lineId == id)
            return &d;
        for (Line& s : d.sources)
            if (s.lineId == id)
                return &s;
    }
    return nullptr;
}

const VirtualMixer::Line* VirtualMixer::lineById(std::uint32_t id) const
{
    return const_cast<VirtualMixer*>(this)->lineById(id);
}

std::string VirtualMixer::lineIconName(std::uint32_t lineId) const
{
    const Line* line = lineById(lineId);
    return line ? line->iconName : std::string();
}

const VirtualMixer::Control* VirtualMixer::controlById(std::uint32_t id) const
{
    return const_cast<VirtualMixer*>(this)->controlById(id);
}

VirtualMixer::Control* VirtualMixer::controlById(std::uint32_t id)
{
    for (Line& d : m_desc.destinations) {
        for (Control& c : d.controls)
            if (c.id == id)
                return &c;
        for (Line& s : d.sources)
            for (Control& c : s.controls)
                if (c.id == id)
                    return &c;
    }
    return nullptr;
}

MMRESULT VirtualMixer::mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls)
{
    ++m_calls[GetLineControls];
    if (hmx != kHandle || !m_open)
        return MMSYSERR_INVALHANDLE;
    if (fdwControls != MIXER_GETLINECONTROLSF_ONEBYTYPE || !pmxlc->pamxctrl)
        return MMSYSERR_INVALPARAM;
    Line* line = lineById(pmxlc->dwLineID);
    if (!line)
        return MIXERR_INVALLINE;
    for (const Control& c : line->controls)
        if (c.type == pmxlc->dwControlType) {
            MIXERCONTROL& out = *pmxlc->pamxctrl;
            out = MIXERCONTROL{};
            out.dwControlID = c.id;
            out.dwControlType = c.type;
            return MMSYSERR_NOERROR;
        }
    return MIXERR_INVALCONTROL;
}

MMRESULT VirtualMixer::mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    ++m_calls[GetControlDetails];
    if (hmx != kHandle || !m_open)
        return MMSYSERR_INVALHANDLE;
    const Control* c = controlById(pmxcd->dwControlID);
    if (!c || !pmxcd->paDetails)
        return MIXERR_INVALCONTROL;
    for (std::uint32_t ch = 0; ch < pmxcd->cChannels; ++ch)
        pmxcd->paDetails[ch] = c->values[std::min<std::size_t>(ch, c->values.size() - 1)];
    return MMSYSERR_NOERROR;
}

MMRESULT VirtualMixer::mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    ++m_calls[SetControlDetails];
    if (hmx != kHandle || !m_open)
        return MMSYSERR_INVALHANDLE;
    Control* c = controlById(pmxcd->dwControlID);
    if (!c || !pmxcd->paDetails || pmxcd->cChannels == 0)
        return MIXERR_INVALCONTROL;
    std::vector<std::uint32_t> sent(pmxcd->paDetails, pmxcd->paDetails + pmxcd->cChannels);
    m_writes.push_back({pmxcd->dwControlID, sent});
    // One value sets every channel; otherwise each channel takes its own.
    for (std::size_t ch = 0; ch < c->values.size(); ++ch)
        c->values[ch] = sent.size() == 1 ? sent[0] : sent[std::min(ch, sent.size() - 1)];
    return MMSYSERR_NOERROR;
}

MMRESULT VirtualMixer::mixerClose(HMIXER hmx)
{
    ++m_calls[Close];
    if (hmx != kHandle || !m_open)
        return MMSYSERR_INVALHANDLE;
    m_open = false;
    return MMSYSERR_NOERROR;
}

void VirtualMixer::setValues(std::uint32_t controlId, std::vector<std::uint32_t> values, bool notify)
{
    if (Control* c = controlById(controlId)) {
        c->values = std::move(values);
        if (notify)
            notifyChanged();
    }
}

void VirtualMixer::reconnect()
{
    ++m_connections;
    notifyChanged();
}

std::vector<std::uint32_t> VirtualMixer::values(std::uint32_t controlId) const
{
    const Control* c = controlById(controlId);
    return c ? c->values : std::vector<std::uint32_t>{};
}

std::uint32_t VirtualMixer::controlId(const std::string& lineName, std::uint32_t type) const
{
    auto find = [&](const Line& l) -> std::uint32_t {
        if (l.name != lineName)
            return 0;
        for (const Control& c : l.controls)
            if (c.type == type)
                return c.id;
        return 0;
    };
    for (const Line& d : m_desc.destinations)
        if (auto id = find(d))
            return id;
    for (const Line& d : m_desc.destinations)
        for (const Line& s : d.sources)
            if (auto id = find(s))
                return id;
    return 0;
}

int VirtualMixer::totalCalls() const
{
    int n = 0;
    for (int c : m_calls)
        n += c;
    return n;
}

void VirtualMixer::resetCounts()
{
    m_calls.fill(0);
    m_writes.clear();
}
