#pragma once
// An in-memory mixer built from a description, for tests and benchmarks. A test can change values
// "from outside" between calls and count every call and every write.

#include "mixer/LineIcons.h"
#include "mixer/ModMixerAPI.h"

#include <array>
#include <string>
#include <vector>

class VirtualMixer : public MixerBackend, public LineIcons
{
public:
    struct Control
    {
        std::uint32_t type = MIXERCONTROL_CONTROLTYPE_VOLUME;
        std::uint32_t id = 0; // 0: given one at construction
        std::vector<std::uint32_t> values{0};
    };
    struct Line
    {
        std::string name;
        std::uint32_t componentType = MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT;
        std::uint32_t channels = 2;
        std::vector<Control> controls;
        std::uint32_t lineId = 0;  // 0: given one at construction
        std::vector<Line> sources; // destinations only
        std::string iconName;      // the program's icon, as a sound server's stream names it
    };
    struct Description
    {
        std::string deviceName = "Virtual Mixer";
        std::uint32_t numDevs = 1;
        bool openFails = false;
        bool capsFails = false;
        bool streamSources = false; // the sources stand for a sound server's streams
        bool reportsChanges = false; // as a sound server: setValues(..., notify) is then the only news
        std::vector<Line> destinations;
    };
    struct Write
    {
        std::uint32_t controlId;
        std::vector<std::uint32_t> values;
    };
    enum Op
    {
        GetNumDevs,
        Open,
        GetDevCaps,
        GetLineInfo,
        GetLineControls,
        GetControlDetails,
        SetControlDetails,
        Close,
        OpCount
    };

    explicit VirtualMixer(Description description);

    // Convenience descriptions: a speakers destination with volume and mute, n two-channel sources.
    static Line source(const std::string& name,
                       std::uint32_t componentType = MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT,
                       std::uint32_t channels = 2, bool withVolume = true, bool withMute = true);
    static Description speakers(int sourceCount, bool treble = false, bool bass = false, bool onOff = false);

    std::uint32_t mixerGetNumDevs() override;
    MMRESULT mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t dwCallback,
                       std::uintptr_t dwInstance, std::uint32_t fdwOpen) override;
    MMRESULT mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t cbmxcaps) override;
    MMRESULT mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo) override;
    MMRESULT mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls) override;
    MMRESULT mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                    std::uint32_t fdwDetails) override;
    MMRESULT mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                    std::uint32_t fdwDetails) override;
    MMRESULT mixerClose(HMIXER hmx) override;
    std::string lineIconName(std::uint32_t lineId) const override;
    bool reportsChanges() const override { return m_desc.reportsChanges; }
    unsigned connectionCount() const override { return m_connections; }

    // "From outside": changes a control's per-channel values as another program would; notify reports
    // "changed" at once, on the calling thread.
    void setValues(std::uint32_t controlId, std::vector<std::uint32_t> values, bool notify = false);
    std::vector<std::uint32_t> values(std::uint32_t controlId) const;
    // The device went away and came back, perhaps changed (edit description() first); emits changed().
    void reconnect();
    // Finds a control id by line name and type (0 when absent). Destination names come first.
    std::uint32_t controlId(const std::string& lineName, std::uint32_t type) const;

    Description& description() { return m_desc; }
    int calls(Op op) const { return m_calls[op]; }
    int totalCalls() const;
    const std::vector<Write>& writes() const { return m_writes; }
    void resetCounts();

private:
    Line* lineById(std::uint32_t id);
    const Line* lineById(std::uint32_t id) const;
    Control* controlById(std::uint32_t id);
    const Control* controlById(std::uint32_t id) const;
    static void fillLine(const Line& line, MIXERLINE* out);

    Description m_desc;
    std::array<int, OpCount> m_calls{};
    std::vector<Write> m_writes;
    bool m_open = false;
    unsigned m_connections = 1;
};
