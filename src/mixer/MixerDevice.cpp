#include "mixer/MixerDevice.h"

#include "mixer/StripControls.h"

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

constexpr std::int32_t kTop = 65535;

QString nameOf(const char* text, std::size_t size)
{
    return QString::fromUtf8(text, static_cast<qsizetype>(strnlen(text, size)));
}

} // namespace

void MixerDevice::fail(const char* text)
{
    if (showError)
        showError(QString::fromUtf8(text));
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
    if (m_backend->mixerOpen(&MixerHandle, 0, 0, 0, 0) != MMSYSERR_NOERROR) {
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
    LastDestinationIndex = static_cast<std::int32_t>(caps.cDestinations) - 1;
    DeviceName = nameOf(caps.szPname, sizeof caps.szPname);
    return true;
}

void MixerDevice::close()
{
    m_backend->mixerClose(MixerHandle);
}

std::uint32_t MixerDevice::FindControl(std::uint32_t componentType, std::uint32_t controlType)
{
    // The line found by type only gates the search; the control is looked up on CurrentLine.
    MIXERLINE byType;
    byType.dwComponentType = componentType;
    if (m_backend->mixerGetLineInfo(MixerHandle, &byType, MIXER_GETLINEINFOF_COMPONENTTYPE) !=
        MMSYSERR_NOERROR)
        return 0;
    MIXERCONTROL control;
    MIXERLINECONTROLS query;
    query.dwLineID = CurrentLine.dwLineID;
    query.dwControlType = controlType;
    query.pamxctrl = &control;
    if (m_backend->mixerGetLineControls(MixerHandle, &query, MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR)
        return 0;
    return control.dwControlID;
}

std::uint32_t MixerDevice::readFirstValue(std::uint32_t controlId, std::uint32_t channels)
{
    // A line reporting 0 channels still gets one value's room: only the first value is used.
    std::vector<std::uint32_t> values(std::max<std::uint32_t>(channels, 1), 0);
    MIXERCONTROLDETAILS details;
    details.dwControlID = controlId;
    details.cChannels = channels;
    details.paDetails = values.data();
    m_backend->mixerGetControlDetails(MixerHandle, &details, MIXER_GETCONTROLDETAILSF_VALUE);
    return values[0];
}

void MixerDevice::sendControl(std::int32_t controlId, const std::uint32_t* values, std::uint32_t channels)
{
    if (controlId == 0)
        return;
    std::vector<std::uint32_t> buffer(values, values + channels);
    MIXERCONTROLDETAILS details;
    details.dwControlID = static_cast<std::uint32_t>(controlId);
    details.cChannels = channels;
    details.paDetails = buffer.data();
    m_backend->mixerSetControlDetails(MixerHandle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
}

void MixerDevice::discoverToneControl(StripControls& strips, int row, std::uint32_t componentType,
                                      std::uint32_t controlType, const PassOptions& options)
{
    ChannelRecord& rec = ChannelTable[row];
    rec.Channels = static_cast<std::int32_t>(ChannelTable[0].Channels);
    if (!DiscoveryDone)
        strips.setLineName(row, row == SourceCount + 1 ? QStringLiteral("Treble") : QStringLiteral("Bass"));
    const std::uint32_t id = FindControl(componentType, controlType);
    if (id != 0) {
        const auto v = static_cast<std::int32_t>(readFirstValue(id, CurrentLine.cChannels));
        rec.Volume = options.ReverseTrebBassLogic ? v : kTop - v;
        rec.VolumeControlID = static_cast<std::int32_t>(id);
        if (!DiscoveryDone) {
            strips.setMuteMarkerVisible(row, false);
            strips.setReadoutButtonFace(row);
        }
        if (ReenableTrebBass)
            strips.setSliderEnabled(row, true);
        TrebBassAvailable = true;
    } else {
        strips.setSliderEnabled(row, false);
    }
    if (!options.ShowTrebBass)
        strips.setSliderEnabled(row, false);
}

void MixerDevice::DiscoverChannels(StripControls& strips, const PassOptions& options)
{
    bool found = false;
    std::int32_t d = 0;
    for (; d <= LastDestinationIndex; ++d) {
        CurrentLine = MIXERLINE{};
        CurrentLine.dwDestination = static_cast<std::uint32_t>(d);
        m_backend->mixerGetLineInfo(MixerHandle, &CurrentLine, MIXER_GETLINEINFOF_DESTINATION);
        if (CurrentLine.dwComponentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS) {
            found = true;
            break;
        }
    }

    if (found) {
        const MIXERLINE destination = CurrentLine;
        const std::uint32_t sources = std::min<std::uint32_t>(destination.cConnections, kMaxSources);
        SourceCount = static_cast<std::int32_t>(sources);
        ChannelTable.assign(static_cast<std::size_t>(SourceCount) + 3, ChannelRecord{});
        std::vector<std::uint32_t> ids{destination.dwLineID};

        ChannelRecord& master = ChannelTable[0];
        master.Channels = static_cast<std::int32_t>(destination.cChannels);
        if (!DiscoveryDone)
            strips.setLineName(0, nameOf(destination.szName, sizeof destination.szName));

        const std::uint32_t type = destination.dwComponentType;
        if (const std::uint32_t id = FindControl(type, MIXERCONTROL_CONTROLTYPE_VOLUME)) {
            master.Volume = kTop - static_cast<std::int32_t>(readFirstValue(id, destination.cChannels));
            master.VolumeControlID = static_cast<std::int32_t>(id);
        } else {
            strips.setSliderEnabled(0, false);
        }

        discoverToneControl(strips, SourceCount + 1, type, MIXERCONTROL_CONTROLTYPE_TREBLE, options);
        discoverToneControl(strips, SourceCount + 2, type, MIXERCONTROL_CONTROLTYPE_BASS, options);

        if (const std::uint32_t id = FindControl(type, MIXERCONTROL_CONTROLTYPE_MUTE)) {
            master.MuteValue = static_cast<std::int32_t>(readFirstValue(id, 1));
            master.MuteControlID = static_cast<std::int32_t>(id);
        } else if (!DiscoveryDone) {
            strips.setMuteBoxEnabled(0, false);
            strips.setMuteMarkerVisible(0, false);
        }

        if (const std::uint32_t id = FindControl(type, MIXERCONTROL_CONTROLTYPE_ONOFF)) {
            master.OnOffValue = static_cast<std::int32_t>(readFirstValue(id, 1));
            master.OnOffControlID = static_cast<std::int32_t>(id);
        } else if (!DiscoveryDone) {
            strips.setOnOffEnabled(false);
        }

        for (std::uint32_t s = 0; s < sources; ++s) {
            CurrentLine = MIXERLINE{};
            CurrentLine.dwDestination = static_cast<std::uint32_t>(d);
            CurrentLine.dwSource = s;
            m_backend->mixerGetLineInfo(MixerHandle, &CurrentLine, MIXER_GETLINEINFOF_SOURCE);
            ids.push_back(CurrentLine.dwLineID);
            const int r = static_cast<int>(s) + 1;
            ChannelRecord& rec = ChannelTable[r];
            rec.Channels = static_cast<std::int32_t>(CurrentLine.cChannels);
            if (!DiscoveryDone)
                strips.setLineName(r, nameOf(CurrentLine.szName, sizeof CurrentLine.szName));
            const std::uint32_t sourceType = CurrentLine.dwComponentType;
            if (const std::uint32_t id = FindControl(sourceType, MIXERCONTROL_CONTROLTYPE_VOLUME)) {
                rec.Volume = kTop - static_cast<std::int32_t>(readFirstValue(id, CurrentLine.cChannels));
                rec.VolumeControlID = static_cast<std::int32_t>(id);
            } else if (!DiscoveryDone) {
                strips.setSliderEnabled(r, false);
            }
            if (const std::uint32_t id = FindControl(sourceType, MIXERCONTROL_CONTROLTYPE_MUTE)) {
                rec.MuteValue = static_cast<std::int32_t>(readFirstValue(id, 1));
                rec.MuteControlID = static_cast<std::int32_t>(id);
            } else if (!DiscoveryDone) {
                strips.setMuteBoxEnabled(r, false);
                strips.setMuteMarkerVisible(r, false);
            }
        }
        m_lineIds = std::move(ids);
    } else if (!DiscoveryDone) {
        // No speakers destination: keep the three rows the window needs, and show no strip.
        for (int i = 0; i < 3; ++i)
            strips.setSliderEnabled(i, false);
        m_lineIds.clear();
    }

    ReenableTrebBass = false;
    DiscoveryDone = true;
}
