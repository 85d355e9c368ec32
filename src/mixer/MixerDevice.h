#pragma once
// The open mixer and the channel table that mirrors it: start-up checks and the discovery pass.

#include "mixer/ChannelRecord.h"
#include "mixer/ModMixerAPI.h"

#include <QString>
#include <functional>
#include <vector>

class StripControls;

class MixerDevice
{
public:
    static constexpr int kMaxSources = 16;
    static constexpr int kStrips = 19;

    static const char* const kNoMixerText;
    static const char* const kOpenFailedText;
    static const char* const kCapsFailedText;

    explicit MixerDevice(MixerBackend* backend) : m_backend(backend) {}

    MixerBackend* backend() const { return m_backend; }

    // Each gives true on success; otherwise it reports its message through showError.
    bool CheckMixerDevices();
    bool OpenMixerDevice();
    bool ReadDeviceCaps();
    void close();

    struct PassOptions
    {
        bool ReverseTrebBassLogic = false;
        bool ShowTrebBass = false;
    };
    // Rebuilds ChannelTable and applies the availability of controls to the strips.
    void DiscoverChannels(StripControls& strips, const PassOptions& options);
    std::uint32_t FindControl(std::uint32_t componentType, std::uint32_t controlType);

    // Sends values (cChannels of them) to one control; nothing when the id is 0.
    void sendControl(std::int32_t controlId, const std::uint32_t* values, std::uint32_t channels);

    // The lines found by the last pass (destination and source line ids); a change means the set of
    // streams or the default output changed, which hardware lines never do.
    const std::vector<std::uint32_t>& lineIds() const { return m_lineIds; }

    std::function<void(const QString&)> showError;

    HMIXER MixerHandle = 0;
    QString DeviceName;
    std::int32_t LastDestinationIndex = -1;
    std::int32_t SourceCount = 0;
    std::vector<ChannelRecord> ChannelTable = std::vector<ChannelRecord>(3);
    MIXERLINE CurrentLine;
    bool DiscoveryDone = false;
    bool ReenableTrebBass = false;
    bool TrebBassAvailable = false;

private:
    std::uint32_t readFirstValue(std::uint32_t controlId, std::uint32_t channels);
    void discoverToneControl(StripControls& strips, int row, std::uint32_t componentType,
                             std::uint32_t controlType, const PassOptions& options);
    void fail(const char* text);

    MixerBackend* m_backend;
    std::vector<std::uint32_t> m_lineIds;
};
