#include "mixer/VirtualMixer.h"

#include "mixer/ChannelLevels.h"

#include <algorithm>

namespace {

const VirtualMixer::Control* find(const VirtualMixer::Line& line, VirtualMixer::ControlType type)
{
    for (const VirtualMixer::Control& c : line.controls)
        if (c.type == type)
            return &c;
    return nullptr;
}

MixerLine plainLine(const VirtualMixer::Line& line, LineKind kind)
{
    MixerLine out;
    out.kind = kind;
    out.id = line.lineId;
    out.name = line.name;
    out.iconName = line.iconName;
    out.channels = line.channels;
    const VirtualMixer::Control* volume = find(line, VirtualMixer::Volume);
    out.hasLevel = volume != nullptr;
    if (volume)
        out.levels = volume->values;
    const VirtualMixer::Control* mute = find(line, VirtualMixer::Mute);
    out.hasMute = mute != nullptr;
    out.muted = mute && !mute->values.empty() && mute->values[0] != 0;
    return out;
}

} // namespace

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

VirtualMixer::Line VirtualMixer::source(const std::string& name, std::uint32_t channels, bool withVolume,
                                        bool withMute)
{
    Line l;
    l.name = name;
    l.channels = channels;
    if (withVolume)
        l.controls.push_back({Volume, 0, std::vector<std::uint32_t>(channels ? channels : 1, 0)});
    if (withMute)
        l.controls.push_back({Mute, 0, {0}});
    return l;
}

VirtualMixer::Description VirtualMixer::speakers(int sourceCount, bool treble, bool bass, bool onOff)
{
    Description d;
    Line master = source("Volume Control", 2);
    if (treble)
        master.controls.push_back({Treble, 0, {32768, 32768}});
    if (bass)
        master.controls.push_back({Bass, 0, {32768, 32768}});
    if (onOff)
        master.controls.push_back({OnOff, 0, {0}});
    static const char* const names[] = {
        "Wave",  "MIDI",    "CD Audio", "Line In",   "Microphone", "PC Speaker", "Aux",   "Video",
        "Phone", "Digital", "Voice",    "Dictation", "Modem",      "Speakers",   "Synth", "Internal"};
    for (int i = 0; i < sourceCount; ++i)
        master.sources.push_back(source(i < 16 ? names[i] : "Extra " + std::to_string(i)));
    d.destinations.push_back(std::move(master));
    return d;
}

VirtualMixer::Line VirtualMixer::microphone(const std::string& name)
{
    Line l = source(name, 2);
    l.speakers = false;
    l.input = true;
    return l;
}

bool VirtualMixer::hasDevice()
{
    ++m_calls[HasDevice];
    return m_desc.numDevs != 0;
}

bool VirtualMixer::open()
{
    ++m_calls[Open];
    if (m_desc.openFails || m_desc.numDevs == 0)
        return false;
    m_open = true;
    return true;
}

void VirtualMixer::close()
{
    ++m_calls[Close];
    m_open = false;
}

std::optional<MixerSnapshot> VirtualMixer::snapshot()
{
    ++m_calls[Snapshot];
    if (!m_open || m_desc.capsFails)
        return std::nullopt;
    MixerSnapshot s;
    s.deviceName = m_desc.deviceName;
    s.streamSources = m_desc.streamSources;
    const auto master = std::find_if(m_desc.destinations.begin(), m_desc.destinations.end(),
                                     [](const Line& d) { return d.speakers; });
    if (master == m_desc.destinations.end())
        return s;
    s.lines.push_back(plainLine(*master, LineKind::Master));
    for (const Control& c : master->controls) {
        if (c.type != Treble && c.type != Bass && c.type != OnOff)
            continue;
        MixerLine tone;
        tone.kind = c.type == Treble ? LineKind::Treble : c.type == Bass ? LineKind::Bass : LineKind::OnOff;
        tone.id = c.id;
        tone.name = master->name;
        tone.channels = master->channels;
        tone.levels = c.values;
        tone.hasLevel = c.type != OnOff;
        tone.on = c.type == OnOff && !c.values.empty() && c.values[0] != 0;
        s.lines.push_back(std::move(tone));
    }
    for (const Line& source : master->sources)
        s.lines.push_back(plainLine(source, m_desc.streamSources ? LineKind::Stream : LineKind::CardSource));
    for (const Line& d : m_desc.destinations)
        if (!d.speakers && d.input) {
            s.lines.push_back(plainLine(d, LineKind::Input));
            break;
        }
    s.recording = m_desc.recording;
    return s;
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

VirtualMixer::Control* VirtualMixer::target(std::uint32_t lineId, ControlType type)
{
    if (Line* line = lineById(lineId)) {
        for (Control& c : line->controls)
            if (c.type == type)
                return &c;
        return nullptr;
    }
    Control* c = controlById(lineId);
    const bool level = type == Volume && c && (c->type == Treble || c->type == Bass);
    return level || (c && c->type == type && type == OnOff) ? c : nullptr;
}

bool VirtualMixer::send(Control* control, const std::vector<std::uint32_t>& values)
{
    if (!m_open || !control || values.empty())
        return false;
    m_writes.push_back({control->id, values});
    control->values = ChannelLevels::fitted(values, control->values.size());
    return true;
}

bool VirtualMixer::setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values)
{
    ++m_calls[SetChannels];
    return send(target(lineId, Volume), values);
}

bool VirtualMixer::setMute(std::uint32_t lineId, bool muted)
{
    ++m_calls[SetMute];
    return send(target(lineId, Mute), {muted ? 1u : 0u});
}

bool VirtualMixer::setSwitch(std::uint32_t lineId, bool on)
{
    ++m_calls[SetSwitch];
    return send(target(lineId, OnOff), {on ? 1u : 0u});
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

std::uint32_t VirtualMixer::controlId(const std::string& lineName, ControlType type) const
{
    auto id = [&](const Line& l) -> std::uint32_t {
        const Control* c = l.name == lineName ? find(l, type) : nullptr;
        return c ? c->id : 0;
    };
    for (const Line& d : m_desc.destinations)
        if (auto found = id(d))
            return found;
    for (const Line& d : m_desc.destinations)
        for (const Line& s : d.sources)
            if (auto found = id(s))
                return found;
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
