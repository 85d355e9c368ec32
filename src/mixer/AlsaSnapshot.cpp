#include "mixer/AlsaSnapshot.h"

#include "mixer/AlsaLayout.h"
#include "mixer/AlsaScale.h"

#include <algorithm>

namespace {

std::uint32_t channelCount(const AlsaElement& e)
{
    const std::size_t n = e.hasVolume ? e.levels.size() : e.switches.size();
    return static_cast<std::uint32_t>(std::max<std::size_t>(n, 1));
}

// Mute is the first channel's switch turned round; on/off is that switch itself.
MixerLine lineOf(const AlsaElement& e, LineKind kind, std::uint32_t id)
{
    MixerLine line;
    line.kind = kind;
    line.id = id;
    line.name = e.name;
    line.channels = channelCount(e);
    line.hasLevel = kind != LineKind::OnOff;
    for (long level : e.levels)
        line.levels.push_back(alsaToMixerValue(level, e.minimum, e.maximum));
    if (line.hasLevel && line.levels.empty())
        line.levels.push_back(0);
    const bool on = e.switches.empty() || e.switches[0];
    line.hasMute = e.hasSwitch && (kind == LineKind::Master || kind == LineKind::CardSource);
    line.muted = line.hasMute && !on;
    line.on = kind == LineKind::OnOff && !e.switches.empty() && e.switches[0];
    return line;
}

// The capture side of an element: its level, and its switch turned round as the mute.
MixerLine inputOf(const AlsaElement& e, std::uint32_t id)
{
    MixerLine line;
    line.kind = LineKind::Input;
    line.id = id;
    line.name = e.name;
    line.channels = static_cast<std::uint32_t>(std::max<std::size_t>(e.capture.levels.size(), 1));
    for (long level : e.capture.levels)
        line.levels.push_back(alsaToMixerValue(level, e.capture.minimum, e.capture.maximum));
    if (line.levels.empty())
        line.levels.push_back(0);
    line.hasMute = e.capture.hasSwitch;
    line.muted = line.hasMute && !e.capture.switches.empty() && !e.capture.switches[0];
    return line;
}

} // namespace

AlsaSnapshot::AlsaSnapshot(const std::vector<AlsaElement>& elements, AlsaIdTable& ids)
{
    const AlsaLayout plan = planAlsaLayout(elements);
    if (plan.master < 0)
        return;
    auto take = [&](int i, LineKind kind) {
        if (i < 0)
            return;
        const AlsaElement& e = elements[static_cast<std::size_t>(i)];
        add(lineOf(e, kind, AlsaIdTable::lineId(ids.number(e.name, e.index))), i);
    };
    take(plan.master, LineKind::Master);
    take(plan.treble, LineKind::Treble);
    take(plan.bass, LineKind::Bass);
    take(plan.onOff, LineKind::OnOff);
    for (int s : plan.sources)
        take(s, LineKind::CardSource);
    if (plan.input >= 0) {
        // Its own number: the element may have a playback line too.
        const AlsaElement& e = elements[static_cast<std::size_t>(plan.input)];
        add(inputOf(e, AlsaIdTable::lineId(ids.number(e.name + " Capture", e.index))), plan.input);
    }
}

void AlsaSnapshot::add(MixerLine line, int element)
{
    m_lines.push_back(std::move(line));
    m_elements.push_back(element);
}

const MixerLine* AlsaSnapshot::line(std::uint32_t id) const
{
    for (const MixerLine& l : m_lines)
        if (l.id == id)
            return &l;
    return nullptr;
}

int AlsaSnapshot::elementOf(std::uint32_t id) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].id == id)
            return m_elements[i];
    return -1;
}
