#pragma once
// The open mixer: the start-up checks, the discovery pass that mirrors it in a plain value, and the
// writes. Discovery only reads; only the write operations change the device.

#include "mixer/Discovery.h"
#include "mixer/MixerBackend.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class MixerDevice
{
public:
    static constexpr int kMaxSources = Discovery::kMaxSources;
    static constexpr int kStrips = Discovery::kStrips;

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
    // Reads the whole device anew. The first pass over a line set (after start-up or forgetLines) names
    // the lines and takes away the controls they lack; later passes only read values and repeat the
    // effects that hold on every pass.
    const Discovery& DiscoverChannels(const PassOptions& options);
    // The next pass starts over: every strip as built, lines named anew, tone sliders enabled again.
    void forgetLines();
    // The show-treble/bass command: the next pass enables the tone sliders whose controls exist.
    void reenableTrebBass() { m_reenableTrebBass = true; }
    bool reenableTrebBassPending() const { return m_reenableTrebBass; }

    const Discovery& discovery() const { return m_found; }
    const ChannelRecord& row(int i) const { return m_found.table[static_cast<std::size_t>(i)]; }
    bool hasRow(int i) const { return i >= 0 && static_cast<std::size_t>(i) < m_found.table.size(); }
    int sourceCount() const { return m_found.sourceCount; }
    bool trebBassAvailable() const { return m_found.trebBassAvailable; }
    bool discoveryDone() const { return m_discoveryDone; }
    const std::string& deviceName() const { return m_deviceName; }
    // A device that had no name at start (no output yet) takes its first one; whether it did.
    bool adoptDeviceName();
    // The sources are a sound server's playing streams, which come, go and change places.
    bool streamSources() const { return m_streamSources; }

    // The write path. Each sends only to the control it names and stages the sent value in the table
    // until the next pass reads the device again. A line without the control gets nothing sent.
    // position: slider position 0..65535 (0 = top); a line of several channels keeps its balance.
    void WriteVolume(int row, int position, bool reverseTrebBassLogic);
    void WriteMute(int row, bool muted);
    void WriteOnOff(bool on);
    // The input's level (a slider position, as for a source) and mute; nothing without an input.
    void WriteInputVolume(int position);
    void WriteInputMute(bool muted);

    std::function<void(const std::string&)> showError;

private:
    void fail(const char* text);
    // Each reads one control of the line into rec; false when the line has none.
    static bool readVolume(ChannelRecord& rec, const MixerLine& line);
    static bool readMute(ChannelRecord& rec, const MixerLine& line);
    void discoverMaster(const MixerSnapshot& snapshot, const MixerLine& master, const PassOptions& options);
    void discoverToneControl(int row, const MixerLine* tone, const PassOptions& options);
    void discoverSource(int row, const MixerLine& source);
    void discoverInput(const MixerSnapshot& snapshot);
    struct Balance;
    // Sends a level (mixer value) to the line of rec, keeping its balance; false when it has no level.
    bool sendLevel(ChannelRecord& rec, Balance& balance, std::uint32_t value, bool keepBalance);
    // The channels whose ratio a write to the line keeps (see Balance).
    static const std::vector<std::uint32_t>& balanceFor(Balance& b, const ChannelRecord& rec);

    // A line's balance as it was before the first of a series of writes: the series goes on while the
    // line reads what the last write sent (up to the device's rounding), so levels rounded near zero
    // never decide the ratio. A silent line keeps the ratio it had last.
    struct Balance
    {
        std::int32_t lineId = 0;
        std::vector<std::uint32_t> reference;
        std::vector<std::uint32_t> sent;
    };

    MixerBackend* m_backend;
    std::string m_deviceName;
    bool m_streamSources = false;
    bool m_discoveryDone = false;
    bool m_reenableTrebBass = false;
    Discovery m_found;
    std::vector<Balance> m_balance; // by row
    Balance m_inputBalance;
};
