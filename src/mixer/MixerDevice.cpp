#include "mixer/MixerDevice.h"

#include "mixer/ChannelLevels.h"
#include "mixer/MixerText.h"
#include "mixer/ValueScale.h"

#include <algorithm>

const char* const MixerDevice::kNoMixerText =
    "Sonabar was unable to find a mixer-line on this computer.\r\n"
    "Perhaps there is no sound-card, or it's drivers are not installed or configured properly.\r\n\r\n"
    "Sonabar, being an audio-mixer, cannot run without a mixer-line present.";
const char* const MixerDevice::kOpenFailedText =
    "Sonabar was not able to open the existing mixer-line.\r\n\r\nClosing...";
const char* const MixerDevice::kCapsFailedText = "Cannot read mixer-line capabilities.\r\n\r\nClosing...";

namespace {

constexpr std::int32_t kTop = ValueScale::kTop;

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

std::int32_t idOf(const MixerLine& line)
{
    return static_cast<std::int32_t>(line.id);
}

bool isSource(const MixerLine& line)
{
    return line.kind == LineKind::Stream || line.kind == LineKind::CardSource;
}

} // namespace

void MixerDevice::fail(const char* text)
{
    if (showError)
        showError(text);
}

bool MixerDevice::CheckMixerDevices()
{
    if (!m_backend->hasDevice()) {
        fail(kNoMixerText);
        return false;
    }
    return true;
}

bool MixerDevice::OpenMixerDevice()
{
    if (!m_backend->open()) {
        fail(kOpenFailedText);
        return false;
    }
    return true;
}

bool MixerDevice::ReadDeviceCaps()
{
    const std::optional<MixerSnapshot> device = m_backend->snapshot();
    if (!device) {
        fail(kCapsFailedText);
        return false;
    }
    m_deviceName = cutUtf8(device->deviceName, MixerText::kDeviceNameBytes);
    m_streamSources = device->streamSources;
    return true;
}

bool MixerDevice::adoptDeviceName()
{
    if (!m_deviceName.empty())
        return false;
    const std::optional<MixerSnapshot> device = m_backend->snapshot();
    if (!device || device->deviceName.empty())
        return false;
    m_deviceName = cutUtf8(device->deviceName, MixerText::kDeviceNameBytes);
    return true;
}

void MixerDevice::close()
{
    m_backend->close();
}

void MixerDevice::forgetLines()
{
    m_found.lines.fill(LineView{});
    m_found.inputView = LineView{};
    m_found.onOffEnabled = true;
    m_discoveryDone = false;
    m_reenableTrebBass = true;
}

bool MixerDevice::readVolume(ChannelRecord& rec, const MixerLine& line)
{
    if (!line.hasLevel)
        return false;
    // A line reporting 0 channels still gives one value.
    std::vector<std::uint32_t> values =
        ChannelLevels::fitted(line.levels, std::max<std::uint32_t>(line.channels, 1));
    rec.Volume = positionOf(values);
    rec.VolumeControlID = idOf(line);
    keepChannels(rec, std::move(values));
    return true;
}

bool MixerDevice::readMute(ChannelRecord& rec, const MixerLine& line)
{
    if (!line.hasMute)
        return false;
    rec.MuteValue = line.muted ? 1 : 0;
    rec.MuteControlID = idOf(line);
    return true;
}

void MixerDevice::discoverToneControl(int row, const MixerLine* tone, const PassOptions& options)
{
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    LineView& view = m_found.lines[static_cast<std::size_t>(row)];
    rec.Channels = m_found.table[0].Channels;
    if (!m_discoveryDone)
        view.name = row == m_found.trebleRow() ? "Treble" : "Bass";
    if (tone && tone->hasLevel) {
        const auto v = static_cast<std::int32_t>(tone->levels.empty() ? 0 : tone->levels[0]);
        rec.Volume = options.ReverseTrebBassLogic ? v : kTop - v;
        rec.VolumeControlID = idOf(*tone);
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

void MixerDevice::discoverMaster(const MixerSnapshot& snapshot, const MixerLine& master,
                                 const PassOptions& options)
{
    ChannelRecord& rec = m_found.table[0];
    LineView& view = m_found.lines[0];
    rec.Channels = static_cast<std::int32_t>(master.channels);
    if (!m_discoveryDone)
        view.name = cutUtf8(master.name, MixerText::kLineNameBytes);
    if (!readVolume(rec, master))
        view.sliderEnabled = false;

    discoverToneControl(m_found.trebleRow(), snapshot.find(LineKind::Treble), options);
    discoverToneControl(m_found.bassRow(), snapshot.find(LineKind::Bass), options);

    if (!readMute(rec, master) && !m_discoveryDone) {
        view.muteEnabled = false;
        view.markerShown = false;
    }

    if (const MixerLine* onOff = snapshot.find(LineKind::OnOff)) {
        rec.OnOffValue = onOff->on ? 1 : 0;
        rec.OnOffControlID = idOf(*onOff);
    } else if (!m_discoveryDone) {
        m_found.onOffEnabled = false;
    }
}

void MixerDevice::discoverSource(int row, const MixerLine& source)
{
    m_found.lineIds.push_back(source.id);
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    LineView& view = m_found.lines[static_cast<std::size_t>(row)];
    rec.Channels = static_cast<std::int32_t>(source.channels);
    if (!m_discoveryDone) {
        view.name = cutUtf8(source.name, MixerText::kLineNameBytes);
        view.iconName = source.iconName;
    }
    if (!readVolume(rec, source) && !m_discoveryDone)
        view.sliderEnabled = false;
    if (!readMute(rec, source) && !m_discoveryDone) {
        view.muteEnabled = false;
        view.markerShown = false;
    }
}

void MixerDevice::discoverInput(const MixerSnapshot& snapshot)
{
    const MixerLine* input = snapshot.find(LineKind::Input);
    m_found.recording = snapshot.recording;
    m_found.hasInput = input != nullptr;
    m_found.input = ChannelRecord{};
    if (!input) {
        m_found.inputView = LineView{};
        return;
    }
    m_found.lineIds.push_back(input->id);
    ChannelRecord& rec = m_found.input;
    LineView& view = m_found.inputView;
    rec.Channels = static_cast<std::int32_t>(input->channels);
    if (!m_discoveryDone)
        view.name = cutUtf8(input->name, MixerText::kLineNameBytes);
    if (!readVolume(rec, *input) && !m_discoveryDone)
        view.sliderEnabled = false;
    if (!readMute(rec, *input) && !m_discoveryDone) {
        view.muteEnabled = false;
        view.markerShown = false;
    }
}

const Discovery& MixerDevice::DiscoverChannels(const PassOptions& options)
{
    const std::optional<MixerSnapshot> snapshot = m_backend->snapshot();
    const MixerLine* master = snapshot ? snapshot->find(LineKind::Master) : nullptr;
    if (master) {
        std::vector<const MixerLine*> sources;
        for (const MixerLine& line : snapshot->lines)
            if (isSource(line) && sources.size() < static_cast<std::size_t>(kMaxSources))
                sources.push_back(&line);
        m_found.sourceCount = static_cast<int>(sources.size());
        m_found.table.assign(sources.size() + 3, ChannelRecord{});
        m_found.lineIds.assign(1, master->id);
        discoverMaster(*snapshot, *master, options);
        for (std::size_t s = 0; s < sources.size(); ++s)
            discoverSource(static_cast<int>(s) + 1, *sources[s]);
        discoverInput(*snapshot);
    } else if (!m_discoveryDone) {
        // No master: keep the three rows the window needs, and show no strip and no special control.
        for (int i = 0; i < 3; ++i)
            m_found.lines[static_cast<std::size_t>(i)].sliderEnabled = false;
        m_found.onOffEnabled = false;
        m_found.lineIds.clear();
        m_found.hasInput = false;
    }
    m_reenableTrebBass = false;
    m_discoveryDone = true;
    return m_found;
}

void MixerDevice::WriteVolume(int row, int position, bool reverseTrebBassLogic)
{
    if (!hasRow(row))
        return;
    if (m_balance.size() < m_found.table.size())
        m_balance.resize(m_found.table.size());
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    const auto v = static_cast<std::uint32_t>(ValueScale::mixerValue(
        row, m_found.sourceCount, ValueScale::clampPosition(position), reverseTrebBassLogic));
    rec.Volume = ValueScale::clampPosition(position);
    sendLevel(rec, m_balance[static_cast<std::size_t>(row)], v, !m_found.isToneRow(row));
}

void MixerDevice::WriteInputVolume(int position)
{
    if (!m_found.hasInput)
        return;
    ChannelRecord& rec = m_found.input;
    rec.Volume = ValueScale::clampPosition(position);
    sendLevel(rec, m_inputBalance, static_cast<std::uint32_t>(kTop - rec.Volume), true);
}

void MixerDevice::WriteInputMute(bool muted)
{
    if (!m_found.hasInput)
        return;
    m_found.input.MuteValue = muted ? 1 : 0;
    if (m_found.input.MuteControlID != 0)
        m_backend->setMute(static_cast<std::uint32_t>(m_found.input.MuteControlID), muted);
}

bool MixerDevice::sendLevel(ChannelRecord& rec, Balance& balance, std::uint32_t v, bool keepBalance)
{
    std::vector<std::uint32_t> values;
    const auto channels = static_cast<std::size_t>(std::max(rec.Channels, 1));
    const bool balanced = keepBalance && rec.ChannelValues.size() == channels && channels > 1;
    if (balanced)
        values = ChannelLevels::scaledTo(balanceFor(balance, rec), v);
    else
        values.assign(channels > 1 ? channels : 1, v);
    if (rec.VolumeControlID == 0)
        return false;
    m_backend->setChannels(static_cast<std::uint32_t>(rec.VolumeControlID), values);
    if (balanced)
        balance.sent = values;
    keepChannels(rec, std::move(values));
    return true;
}

const std::vector<std::uint32_t>& MixerDevice::balanceFor(Balance& b, const ChannelRecord& rec)
{
    const bool sameLine = b.lineId == rec.VolumeControlID;
    const bool series = sameLine && !b.sent.empty() &&
                        ChannelLevels::within(rec.ChannelValues, b.sent, ChannelLevels::kDeviceRounding);
    const bool silent = ChannelLevels::loudest(rec.ChannelValues) == 0;
    const bool known = sameLine && b.reference.size() == rec.ChannelValues.size() &&
                       ChannelLevels::loudest(b.reference) != 0;
    if (!series && !(silent && known))
        b.reference = rec.ChannelValues;
    b.lineId = rec.VolumeControlID;
    b.sent.clear();
    return b.reference;
}

void MixerDevice::WriteMute(int row, bool muted)
{
    if (!hasRow(row))
        return;
    ChannelRecord& rec = m_found.table[static_cast<std::size_t>(row)];
    rec.MuteValue = muted ? 1 : 0;
    if (rec.MuteControlID != 0)
        m_backend->setMute(static_cast<std::uint32_t>(rec.MuteControlID), muted);
}

void MixerDevice::WriteOnOff(bool on)
{
    ChannelRecord& rec = m_found.table[0];
    rec.OnOffValue = on ? 1 : 0;
    if (rec.OnOffControlID != 0)
        m_backend->setSwitch(static_cast<std::uint32_t>(rec.OnOffControlID), on);
}
