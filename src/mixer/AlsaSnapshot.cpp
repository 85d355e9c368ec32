#include "mixer/AlsaSnapshot.h"

#include "mixer/AlsaLayout.h"
#include "mixer/AlsaScale.h"

#include <algorithm>
#include <cstring>

namespace {

enum Kind : std::uint32_t
{
    KindVolume = 1,
    KindMute,
    KindTreble,
    KindBass,
    KindOnOff
};

std::uint32_t channelCount(const AlsaElement& e)
{
    const std::size_t n = e.hasVolume ? e.levels.size() : e.switches.size();
    return static_cast<std::uint32_t>(std::max<std::size_t>(n, 1));
}

AlsaSnapshot::Control levelControl(const AlsaElement& e, int index, std::uint32_t type, std::uint32_t id)
{
    AlsaSnapshot::Control c{id, type, index, {}};
    for (long level : e.levels)
        c.values.push_back(alsaToMixerValue(level, e.minimum, e.maximum));
    if (c.values.empty())
        c.values.push_back(0);
    return c;
}

// Mute is the switch turned round: 1 when the switch is off.
AlsaSnapshot::Control switchControl(const AlsaElement& e, int index, std::uint32_t type, std::uint32_t id)
{
    AlsaSnapshot::Control c{id, type, index, {}};
    for (bool on : e.switches)
        c.values.push_back(type == MIXERCONTROL_CONTROLTYPE_MUTE ? !on : on);
    if (c.values.empty())
        c.values.push_back(0);
    return c;
}

} // namespace

AlsaSnapshot::AlsaSnapshot(const std::vector<AlsaElement>& elements, AlsaIdTable& ids)
{
    const AlsaLayout plan = planAlsaLayout(elements);
    if (plan.master < 0)
        return;
    auto number = [&](int i) { return ids.number(elements[i].name, elements[i].index); };
    auto lineFor = [&](int i, std::uint32_t componentType) {
        const AlsaElement& e = elements[i];
        const std::uint32_t n = number(i);
        Line line{AlsaIdTable::lineId(n), componentType, channelCount(e), e.name, {}};
        line.controls.push_back(
            levelControl(e, i, MIXERCONTROL_CONTROLTYPE_VOLUME, AlsaIdTable::controlId(n, KindVolume)));
        if (e.hasSwitch)
            line.controls.push_back(
                switchControl(e, i, MIXERCONTROL_CONTROLTYPE_MUTE, AlsaIdTable::controlId(n, KindMute)));
        return line;
    };

    Line destination = lineFor(plan.master, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    if (plan.treble >= 0)
        destination.controls.push_back(levelControl(elements[plan.treble], plan.treble,
                                                    MIXERCONTROL_CONTROLTYPE_TREBLE,
                                                    AlsaIdTable::controlId(number(plan.treble), KindTreble)));
    if (plan.bass >= 0)
        destination.controls.push_back(levelControl(elements[plan.bass], plan.bass,
                                                    MIXERCONTROL_CONTROLTYPE_BASS,
                                                    AlsaIdTable::controlId(number(plan.bass), KindBass)));
    if (plan.onOff >= 0)
        destination.controls.push_back(switchControl(elements[plan.onOff], plan.onOff,
                                                     MIXERCONTROL_CONTROLTYPE_ONOFF,
                                                     AlsaIdTable::controlId(number(plan.onOff), KindOnOff)));
    m_lines.push_back(std::move(destination));
    for (int s : plan.sources)
        m_lines.push_back(lineFor(s, alsaComponentType(elements[s].name)));
}

void AlsaSnapshot::fill(const Line& line, std::uint32_t sources, MIXERLINE* out)
{
    out->dwLineID = line.id;
    out->dwComponentType = line.componentType;
    out->cChannels = line.channels;
    out->cConnections = sources;
    out->cControls = static_cast<std::uint32_t>(line.controls.size());
    std::memset(out->szName, 0, sizeof out->szName);
    std::memset(out->szShortName, 0, sizeof out->szShortName);
    std::strncpy(out->szName, line.name.c_str(), sizeof out->szName - 1);
    std::strncpy(out->szShortName, line.name.c_str(), sizeof out->szShortName - 1);
}

MMRESULT AlsaSnapshot::lineInfo(MIXERLINE* line, std::uint32_t flags) const
{
    const auto sources = static_cast<std::uint32_t>(m_lines.empty() ? 0 : m_lines.size() - 1);
    switch (flags) {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (m_lines.empty() || line->dwDestination != 0)
            return MIXERR_INVALLINE;
        fill(m_lines[0], sources, line);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_SOURCE:
        if (line->dwDestination != 0 || line->dwSource >= sources)
            return MIXERR_INVALLINE;
        fill(m_lines[line->dwSource + 1], 0, line);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].componentType == line->dwComponentType) {
                fill(m_lines[i], i == 0 ? sources : 0, line);
                return MMSYSERR_NOERROR;
            }
        return MIXERR_INVALLINE;
    default:
        return MMSYSERR_INVALPARAM;
    }
}

const AlsaSnapshot::Line* AlsaSnapshot::line(std::uint32_t id) const
{
    for (const Line& l : m_lines)
        if (l.id == id)
            return &l;
    return nullptr;
}

const AlsaSnapshot::Control* AlsaSnapshot::control(std::uint32_t id) const
{
    for (const Line& l : m_lines)
        for (const Control& c : l.controls)
            if (c.id == id)
                return &c;
    return nullptr;
}

MMRESULT AlsaSnapshot::lineControl(MIXERLINECONTROLS* query) const
{
    if (!query->pamxctrl)
        return MMSYSERR_INVALPARAM;
    const Line* l = line(query->dwLineID);
    if (!l)
        return MIXERR_INVALLINE;
    for (const Control& c : l->controls) {
        if (c.type != query->dwControlType)
            continue;
        MIXERCONTROL& out = *query->pamxctrl;
        out = MIXERCONTROL{};
        out.dwControlID = c.id;
        out.dwControlType = c.type;
        const bool isSwitch =
            c.type == MIXERCONTROL_CONTROLTYPE_MUTE || c.type == MIXERCONTROL_CONTROLTYPE_ONOFF;
        out.lMaximum = isSwitch ? 1 : 65535;
        std::strncpy(out.szName, l->name.c_str(), sizeof out.szName - 1);
        std::strncpy(out.szShortName, l->name.c_str(), sizeof out.szShortName - 1);
        return MMSYSERR_NOERROR;
    }
    return MIXERR_INVALCONTROL;
}

MMRESULT AlsaSnapshot::details(MIXERCONTROLDETAILS* details) const
{
    const Control* c = control(details->dwControlID);
    if (!c || !details->paDetails)
        return MIXERR_INVALCONTROL;
    // More channels asked for than the element has: the last one repeats.
    for (std::uint32_t ch = 0; ch < details->cChannels; ++ch)
        details->paDetails[ch] = c->values[std::min<std::size_t>(ch, c->values.size() - 1)];
    return MMSYSERR_NOERROR;
}

std::string alsaDeviceName(const std::string& name)
{
    constexpr std::size_t kMax = MAXPNAMELEN - 1;
    if (name.size() <= kMax)
        return name;
    std::size_t cut = kMax;
    // Back off over continuation bytes (10xxxxxx) to the start of the character that does not fit.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}
