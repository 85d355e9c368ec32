#include "mixer/MixerDevice.h"

#include "mixer/ChannelLevels.h"
#include "mixer/ValueScale.h"

#include <algorithm>
#include <cstring>

const char* const MixerDevice::kNoMixerText =
    "Sonabar was unable to find a mixer-line on this computer.\r\n"
    "Perhaps there is no sound-card, or it's drivers are not installed or configured properly.\r\n\r\n"
    "Sonabar, being an audio-mixer, cannot run without a mixer-line present.";
const char* const MixerDevice::kOpenFailedText =
    "Sonabar was not able to open the existing mixer-line.\r\n\r\nClosing...";
const char* const MixerDevice::kCapsFailedText = "Cannot read mixer-line capabilities.\r\n\r\nClosing...";

namespace {

constexpr std::int32_t kTop = ValueScale::kTop;

std::string nameOf(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

// The slider position of a volume line: its loudest channel, the top of the slider being full level.
std::int32_t positionOf(const std::vector<std::uint32_t>& values)
{
    return kTop - static_cast<std::int32_t>(std::min<std::uint32_t>(ChannelLevels::loudest(values), kTop));
}

void keepChannels(ChannelRecord& rec, std::vector<std::uint32_t> values)
{
    rec.LeftValue = values.empty() ? 0 : static_cast<std::int32_t>(values[0]);
    rec.RightValue = values.size() < 2 ? rec.LeftValue : static_cast<std::int32_t>(values[1]);
    rec.ChannelValues = std::move(values);
}

} // namespace

void MixerDevice::fail(const char* text)
{
    if (showError)
        showError(text);
}

bool MixerDevice::CheckMixerDevices()
{
    if (m_backend->mixerGetNumDevs() == 0) {
        fail(kNoMixerText);
        return false;
    }
    return true;
}

bool MixerDevice::OpenMixerDevice()
{
    if (m_backend->mixerOpen(&m_handle, 0, 0, 0, 0) != MMSYSERR_NOERROR) {
        fail(kOpenFailedText);
        return false;
    }
    return true;
}

bool MixerDevice::ReadDeviceCaps()
{
    MIXERCAPS caps;
    if (m_backend->mixerGetDevCaps(0, &caps, 48) != MMSYSERR_NOERROR) {
        fail(kCapsFailedText);
        return false;
    }
    m_lastDestinationIndex = static_cast<std::int32_t>(caps.cDestinations) - 1;
    m_deviceName = nameOf(caps.szPname, sizeof caps.szPname);
    m_streamSources = (caps.fdwSupport & MIXERCAPS_SUPPORTF_STREAMSOURCES) != 0;
    return true;
}

void MixerDevice::close()
{
    m_backend->mixerClose(m_handle);
}

// Whether the device has a line of that component type. A pass asks once per type: the answer cannot
// differ between the lines of one pass, and each answer fills a whole line record.
bool MixerDevice::hasLineOfType(std::uint32_t componentType)
{
    for (const auto& [type, found] : m_typesAsked)
        if (type == componentType)
            return found;
    MIXERLINE byType;
    byType.dwComponentType = componentType;
    const bool found =
        m_backend->mixerGetLineInfo(m_handle, &byType, MIXER_GETLINEINFOF_COMPONENTTYPE) == MMSYSERR_NOERROR;
    if (m_inPass)
        m_typesAsked.emplace_back(componentType, found);
    return found;
}

std::uint32_t MixerDevice::FindControl(std::uint32_t componentType, std::uint32_t controlType)
{
    // The line found by type only gates the search; the control is looked up on the line in hand.
    if (!hasLineOfType(componentType))
        return 0;
    MIXERCONTROL control;
    MIXERLINECONTROLS query;
    query.dwLineID = m_currentLine.dwLineID;
    query.dwControlType = controlType;
    query.pamxctrl = &control;
    if (m_backend->mixerGetLineControls(m_handle, &query, MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR)
        return 0;
    return control.dwControlID;
}

std::vector<std::uint32_t> MixerDevice::readValues(std::uint32_t controlId, std::uint32_t channels)
{
    // A line reporting 0 channels still gets one value's room.
    std::vector<std::uint32_t> values(std::max<std::uint32_t>(channels, 1), 0);
    MIXERCONTROLDETAILS details;
    details.dwControlID = controlId;
    details.cChannels = static_cast<std::uint32_t>(values.size());
    details.paDetails = values.data();
    m_backend->mixerGetControlDetails(m_handle, &details, MIXER_GETCONTROLDETAILSF_VALUE);
    return values;
}

std::uint32_t MixerDevice::readFirstValue(std::uint32_t controlId, std::uint32_t channels)
{
    return readValues(controlId, channels)[0];
}

void MixerDevice::sendControl(std::int32_t controlId, const std::vector<std::uint32_t>& values)
{
    if (controlId == 0 || values.empty())
        return;
    std::vector<std::uint32_t> buffer = values;
    MIXERCONTROLDETAILS details;
    details.dwControlID = static_cast<std::uint32_t>(controlId);
    details.cChannels = static_cast<std::uint32_t>(buffer.size());
    details.paDetails = buffer.data();
    m_backend->mixerSetControlDetails(m_handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
}

void MixerDevice::forgetLines()
{
    m_found.lines.fill(LineView{});
    m_found.onOffEnabled = true;
    m_discoveryDone = false;
    m_reenableTrebBass = true;
}

bool MixerDevice::findSpeakers(std::int32_t& destination)
{
    for (destination = 0; destination <= m_lastDestinationIndex; ++destination) {
        m_currentLine = MIXERLINE{};
        m_currentLine.dwDestination = static_cast<std::uint32_t>(destination);
        m_backend->mixerGetLineInfo(m_handle, &m_currentLine, MIXER_GETLINEINFOF_DESTINATION);
        if (m_currentLine.dwComponentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS)
            return true;
    }
    return false;
}

void MixerDevice::discoverToneControl(int row, std::uint32_t componentType, std::uint32_t controlType,
                                      const PassOptions& options)
{
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    LineView& view = m_found.lines[static_cast<std::size_t>(row)];
    rec.Channels = m_found.table[0].Channels;
    if (!m_discoveryDone)
        view.name = row == m_found.trebleRow() ? "Treble" : "Bass";
    const std::uint32_t id = FindControl(componentType, controlType);
    if (id != 0) {
        const auto v = static_cast<std::int32_t>(readFirstValue(id, m_currentLine.cChannels));
        rec.Volume = options.ReverseTrebBassLogic ? v : kTop - v;
        rec.VolumeControlID = static_cast<std::int32_t>(id);
        if (!m_discoveryDone) {
            view.markerShown = false;
            view.buttonFace = true;
        }
        if (m_reenableTrebBass)
            view.sliderEnabled = true;
        m_found.trebBassAvailable = true;
    } else {
        view.sliderEnabled = false;
    }
    if (!options.ShowTrebBass)
        view.sliderEnabled = false;
}

bool MixerDevice::readVolume(ChannelRecord& rec, std::uint32_t componentType, std::uint32_t channels)
{
    const std::uint32_t id = FindControl(componentType, MIXERCONTROL_CONTROLTYPE_VOLUME);
    if (id == 0)
        return false;
    std::vector<std::uint32_t> values = readValues(id, channels);
    rec.Volume = positionOf(values);
    rec.VolumeControlID = static_cast<std::int32_t>(id);
    keepChannels(rec, std::move(values));
    return true;
}

bool MixerDevice::readMute(ChannelRecord& rec, std::uint32_t componentType)
{
    const std::uint32_t id = FindControl(componentType, MIXERCONTROL_CONTROLTYPE_MUTE);
    if (id == 0)
        return false;
    rec.MuteValue = static_cast<std::int32_t>(readFirstValue(id, 1));
    rec.MuteControlID = static_cast<std::int32_t>(id);
    return true;
}

void MixerDevice::discoverMaster(const PassOptions& options)
{
    const MIXERLINE destination = m_currentLine;
    ChannelRecord& master = m_found.table[0];
    LineView& view = m_found.lines[0];
    master.Channels = static_cast<std::int32_t>(destination.cChannels);
    if (!m_discoveryDone)
        view.name = nameOf(destination.szName, sizeof destination.szName);

    const std::uint32_t type = destination.dwComponentType;
    if (!readVolume(master, type, destination.cChannels))
        view.sliderEnabled = false;

    discoverToneControl(m_found.trebleRow(), type, MIXERCONTROL_CONTROLTYPE_TREBLE, options);
    discoverToneControl(m_found.bassRow(), type, MIXERCONTROL_CONTROLTYPE_BASS, options);

    if (!readMute(master, type) && !m_discoveryDone) {
        view.muteEnabled = false;
        view.markerShown = false;
    }

    if (const std::uint32_t id = FindControl(type, MIXERCONTROL_CONTROLTYPE_ONOFF)) {
        master.OnOffValue = static_cast<std::int32_t>(readFirstValue(id, 1));
        master.OnOffControlID = static_cast<std::int32_t>(id);
    } else if (!m_discoveryDone) {
        m_found.onOffEnabled = false;
    }
}

void MixerDevice::discoverSource(std::int32_t destination, std::uint32_t source)
{
    m_currentLine = MIXERLINE{};
    m_currentLine.dwDestination = static_cast<std::uint32_t>(destination);
    m_currentLine.dwSource = source;
    m_backend->mixerGetLineInfo(m_handle, &m_currentLine, MIXER_GETLINEINFOF_SOURCE);
    m_found.lineIds.push_back(m_currentLine.dwLineID);
    const auto r = static_cast<std::size_t>(source) + 1;
    ChannelRecord& rec = m_found.table[r];
    LineView& view = m_found.lines[r];
    rec.Channels = static_cast<std::int32_t>(m_currentLine.cChannels);
    if (!m_discoveryDone) {
        view.name = nameOf(m_currentLine.szName, sizeof m_currentLine.szName);
        view.iconName = m_lineIcons ? m_lineIcons->lineIconName(m_currentLine.dwLineID) : std::string();
    }
    const std::uint32_t type = m_currentLine.dwComponentType;
    if (!readVolume(rec, type, m_currentLine.cChannels) && !m_discoveryDone)
        view.sliderEnabled = false;
    if (!readMute(rec, type) && !m_discoveryDone) {
        view.muteEnabled = false;
        view.markerShown = false;
    }
}

const Discovery& MixerDevice::DiscoverChannels(const PassOptions& options)
{
    m_inPass = true;
    m_typesAsked.clear();
    std::int32_t d = 0;
    if (findSpeakers(d)) {
        const std::uint32_t sources = std::min<std::uint32_t>(m_currentLine.cConnections, kMaxSources);
        m_found.sourceCount = static_cast<int>(sources);
        m_found.table.assign(sources + 3, ChannelRecord{});
        m_found.lineIds.assign(1, m_currentLine.dwLineID);
        discoverMaster(options);
        for (std::uint32_t s = 0; s < sources; ++s)
            discoverSource(d, s);
    } else if (!m_discoveryDone) {
        // No speakers destination: keep the three rows the window needs, and show no strip.
        for (int i = 0; i < 3; ++i)
            m_found.lines[static_cast<std::size_t>(i)].sliderEnabled = false;
        m_found.lineIds.clear();
    }
    m_reenableTrebBass = false;
    m_discoveryDone = true;
    m_inPass = false;
    m_typesAsked.clear();
    return m_found;
}

void MixerDevice::WriteVolume(int row, int position, bool reverseTrebBassLogic)
{
    if (!hasRow(row))
        return;
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    const auto v = static_cast<std::uint32_t>(ValueScale::mixerValue(
        row, m_found.sourceCount, ValueScale::clampPosition(position), reverseTrebBassLogic));
    std::vector<std::uint32_t> values;
    const auto channels = static_cast<std::size_t>(std::max(rec.Channels, 1));
    if (!m_found.isToneRow(row) && rec.ChannelValues.size() == channels && channels > 1)
        values = ChannelLevels::scaledTo(rec.ChannelValues, v);
    else
        values.assign(channels > 1 ? channels : 1, v);
    rec.Volume = ValueScale::clampPosition(position);
    if (rec.VolumeControlID == 0)
        return;
    sendControl(rec.VolumeControlID, values);
    keepChannels(rec, std::move(values));
}

void MixerDevice::WriteMute(int row, bool muted)
{
    if (!hasRow(row))
        return;
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    rec.MuteValue = muted ? 1 : 0;
    sendControl(rec.MuteControlID, {static_cast<std::uint32_t>(rec.MuteValue)});
}

void MixerDevice::WriteOnOff(bool on)
{
    ChannelRecord& rec = m_found.table[0];
    rec.OnOffValue = on ? 1 : 0;
    sendControl(rec.OnOffControlID, {static_cast<std::uint32_t>(rec.OnOffValue)});
}
