#pragma once
// An in-memory mixer built from a description, for tests and benchmarks. A test can change values
// "from outside" between calls and count every call and every write.

#include "mixer/MixerBackend.h"

#include <array>
#include <string>
#include <vector>

class VirtualMixer : public MixerBackend
{
public:
    enum ControlType : std::uint32_t
    {
        Volume,
        Mute,
        Treble, // the tone and on/off controls sit on the speakers destination
        Bass,
        OnOff
    };
    struct Control
    {
        ControlType type = Volume;
        std::uint32_t id = 0; // 0: given one at construction
        std::vector<std::uint32_t> values{0};
    };
    struct Line
    {
        std::string name;
        std::uint32_t channels = 2;
        std::vector<Control> controls;
        std::uint32_t lineId = 0;  // 0: given one at construction
        bool speakers = true;      // destinations: the output the strips control
        bool input = false;        // destinations: the default input (a microphone), when not speakers
        std::vector<Line> sources; // destinations only
        std::string iconName;      // the program's icon, as a sound server's stream names it
    };
    struct Description
    {
        std::string deviceName = "Virtual Mixer";
        std::uint32_t numDevs = 1;
        bool openFails = false;
        bool capsFails = false;
        bool streamSources = false;  // the sources stand for a sound server's streams
        bool reportsChanges = false; // as a sound server: setValues(..., notify) is then the only news
        std::vector<Line> destinations;
        bool recording = false; // a program records from the input
    };
    struct Write
    {
        std::uint32_t controlId;
        std::vector<std::uint32_t> values;
    };
    enum Op
    {
        HasDevice,
        Open,
        Snapshot,
        SetChannels,
        SetMute,
        SetSwitch,
        Close,
        OpCount
    };

    explicit VirtualMixer(Description description);

    // Convenience descriptions: a speakers destination with volume and mute, n two-channel sources.
    static Line source(const std::string& name, std::uint32_t channels = 2, bool withVolume = true,
                       bool withMute = true);
    static Description speakers(int sourceCount, bool treble = false, bool bass = false, bool onOff = false);
    // A destination that is the default input, with volume and mute, to add to a description.
    static Line microphone(const std::string& name = "Microphone");

    bool hasDevice() override;
    bool open() override;
    void close() override;
    std::optional<MixerSnapshot> snapshot() override;
    bool setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values) override;
    bool setMute(std::uint32_t lineId, bool muted) override;
    bool setSwitch(std::uint32_t lineId, bool on) override;
    bool reportsChanges() const override { return m_desc.reportsChanges; }
    unsigned connectionCount() const override { return m_connections; }

    // "From outside": changes a control's per-channel values as another program would; notify reports
    // "changed" at once, on the calling thread.
    void setValues(std::uint32_t controlId, std::vector<std::uint32_t> values, bool notify = false);
    std::vector<std::uint32_t> values(std::uint32_t controlId) const;
    // The device went away and came back, perhaps changed (edit description() first); emits changed().
    void reconnect();
    // Finds a control id by line name and type (0 when absent). Destination names come first.
    std::uint32_t controlId(const std::string& lineName, ControlType type) const;

    Description& description() { return m_desc; }
    int calls(Op op) const { return m_calls[op]; }
    int totalCalls() const;
    const std::vector<Write>& writes() const { return m_writes; }
    void resetCounts();

private:
    Line* lineById(std::uint32_t id);
    Control* controlById(std::uint32_t id);
    const Control* controlById(std::uint32_t id) const;
    // The control a write by line id reaches: the line's own of that type, or a destination's tone
    // or on/off control, whose id is the id of its line.
    Control* target(std::uint32_t lineId, ControlType type);
    bool send(Control* control, const std::vector<std::uint32_t>& values);

    Description m_desc;
    std::array<int, OpCount> m_calls{};
    std::vector<Write> m_writes;
    bool m_open = false;
    unsigned m_connections = 1;
};
