#include "mixer/PulseSnapshot.h"
#include "RecordingStrips.h"
#include "mixer/ChannelLevels.h"
#include "mixer/MixerDevice.h"
#include "mixer/MixerText.h"

#include <gtest/gtest.h>

namespace {

// The back end's snapshot and writes over a hand-made server state, as the PulseAudio back end gives them.
class SnapshotMixer : public MixerBackend
{
public:
    PulseSnapshot snap;

    bool hasDevice() override { return true; }
    std::optional<MixerSnapshot> snapshot() override { return snap.plain(); }
    bool setChannels(std::uint32_t id, const std::vector<std::uint32_t>& values) override
    {
        return snap.applyLevels(id, values) != nullptr;
    }
    bool setMute(std::uint32_t id, bool muted) override { return snap.applyMute(id, muted) != nullptr; }
    bool setSwitch(std::uint32_t, bool) override { return false; }
};

PulseLine sink(const std::string& key, const std::string& name, std::vector<std::uint32_t> volume)
{
    PulseLine l;
    l.key = key;
    l.name = name;
    l.volume = std::move(volume);
    return l;
}

PulseLine stream(const std::string& name, std::uint32_t onSink, std::vector<std::uint32_t> volume)
{
    PulseLine l;
    l.name = name;
    l.sink = onSink;
    l.volume = std::move(volume);
    return l;
}

struct Opened
{
    SnapshotMixer backend;
    MixerDevice mixer{&backend};
    RecordingStrips strips;

    // Sink 3 "demo" is the default; streams 5, 9 and 12 play on it, 7 on another sink.
    Opened()
    {
        PulseSnapshot& s = backend.snap;
        s.serverName = "pulseaudio";
        s.defaultSink = "demo";
        s.sinks[1] = sink("other", "Other", {0x10000, 0x10000});
        s.sinks[3] = sink("demo", "Demo Speakers", {0x8000, 0x18000});
        s.streams[12] = stream("Late", 3, {0x4000, 0x4000});
        s.streams[5] = stream("Wave", 3, {0x10000, 0x10000});
        s.streams[7] = stream("Elsewhere", 1, {0, 0});
        s.streams[9] = stream("Music", 3, {0x20000});
        s.rebuildView();
    }
    bool start() { return mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps(); }
    void pass() { strips.take(mixer.DiscoverChannels({})); }
    // The levels of a line as the snapshot gives them, channels values (the last repeating).
    std::vector<std::uint32_t> read(std::int32_t id, std::uint32_t channels)
    {
        const MixerSnapshot snapshot = backend.snap.plain();
        for (const MixerLine& l : snapshot.lines)
            if (l.id == static_cast<std::uint32_t>(id))
                return ChannelLevels::fitted(l.levels, channels);
        return std::vector<std::uint32_t>(channels, 0xDEAD);
    }
};

} // namespace

TEST(PulseSnapshot, DefaultSinkIsTheSpeakersAndItsStreamsInIndexOrderTheSources)
{
    Opened m;
    ASSERT_TRUE(m.start());
    m.pass();
    EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), "Demo Speakers");
    ASSERT_EQ(m.mixer.sourceCount(), 3);
    EXPECT_EQ(m.strips.name[0], "Demo Speakers");
    EXPECT_EQ(m.strips.name[1], "Wave");
    EXPECT_EQ(m.strips.name[2], "Music");
    EXPECT_EQ(m.strips.name[3], "Late");
    EXPECT_EQ(m.mixer.row(0).Volume, 0) << "the louder channel, at full level";
    EXPECT_EQ(m.mixer.row(2).Volume, 0) << "200 % reads as full level";
    EXPECT_EQ(m.mixer.row(2).Channels, 1);
    EXPECT_EQ(m.read(m.mixer.row(0).VolumeControlID, 2), (std::vector<std::uint32_t>{32768, 65535}));
    EXPECT_FALSE(m.strips.slider[4]) << "no treble";
    EXPECT_FALSE(m.strips.slider[5]) << "no bass";
    EXPECT_FALSE(m.strips.onOff);

    // Each line's volume and mute are written by the line's id.
    std::vector<std::int32_t> ids;
    for (const ChannelRecord& r : m.mixer.discovery().table) {
        EXPECT_EQ(r.VolumeControlID, r.MuteControlID);
        if (r.VolumeControlID)
            ids.push_back(r.VolumeControlID);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.size(), 4u) << "the master and three streams, each with volume and mute";
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are distinct";
}

TEST(PulseSnapshot, IdsNameTheSameStreamAfterTheSetOfStreamsChanged)
{
    Opened m;
    ASSERT_TRUE(m.start());
    m.pass();
    const std::int32_t wave = m.mixer.row(1).VolumeControlID;
    const std::int32_t music = m.mixer.row(2).VolumeControlID;
    m.backend.snap.streams.erase(5);
    m.backend.snap.streams[2] = stream("Early", 3, {0, 0});
    m.backend.snap.rebuildView();

    const std::vector<std::uint32_t> level{1000};
    ASSERT_NE(m.backend.snap.applyLevels(static_cast<std::uint32_t>(music), level), nullptr);
    EXPECT_EQ(m.backend.snap.streams[9].volume, std::vector<std::uint32_t>{1000});
    EXPECT_EQ(m.backend.snap.streams[2].volume, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(m.backend.snap.applyLevels(static_cast<std::uint32_t>(wave), level), nullptr)
        << "a stream that left takes no write";

    m.pass();
    EXPECT_EQ(m.mixer.row(2).VolumeControlID, music) << "same stream, same id, at a new position";
}

TEST(PulseSnapshot, WritesSetEveryChannelOrEachChannel)
{
    struct Case
    {
        std::vector<std::uint32_t> sent;
        std::vector<std::uint32_t> server;
    };
    for (const Case& c : {Case{{65535}, {0x10000, 0x10000}}, Case{{32768, 0}, {32769, 0}},
                          Case{{100, 200, 300}, {100, 200}}}) {
        Opened m;
        const std::uint32_t id = PulseIds::make(PulseIds::Sink, 3);
        ASSERT_NE(m.backend.snap.applyLevels(id, c.sent), nullptr);
        EXPECT_EQ(m.backend.snap.sinks[3].volume, c.server) << c.sent.size();
        EXPECT_EQ(m.read(static_cast<std::int32_t>(id), 2).front(), c.sent.front());
    }
}

TEST(PulseSnapshot, NoDefaultSinkGivesNoMaster)
{
    for (const char* defaultSink : {"", "gone"}) {
        Opened m;
        m.backend.snap.defaultSink = defaultSink;
        m.backend.snap.rebuildView();
        ASSERT_TRUE(m.start());
        EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), "pulseaudio");
        m.pass();
        EXPECT_EQ(m.mixer.sourceCount(), 0);
        EXPECT_FALSE(m.strips.slider[0]);
        EXPECT_TRUE(m.backend.snap.plain().lines.empty()) << "neither a master nor sources";
        EXPECT_EQ(m.backend.snap.plain().outputs.size(), 2u) << "the outputs are still there to choose";
    }
}

TEST(PulseSnapshot, OddStreamsAreReadWithoutHarm)
{
    Opened m;
    PulseLine silent = stream(streamName(nullptr, ""), 3, {});
    PulseLine fixed = stream(streamName(nullptr, "media only"), 3, {0x8000, 0x8000});
    fixed.hasVolume = false;
    m.backend.snap.streams[20] = silent;
    m.backend.snap.streams[21] = fixed;
    m.backend.snap.rebuildView();
    ASSERT_TRUE(m.start());
    m.pass();
    ASSERT_EQ(m.mixer.sourceCount(), 5);
    EXPECT_EQ(m.strips.name[4], "Stream");
    EXPECT_EQ(m.mixer.row(4).Channels, 0);
    EXPECT_EQ(m.mixer.row(4).Volume, 65535);
    EXPECT_EQ(m.strips.name[5], "media only");
    EXPECT_EQ(m.mixer.row(5).VolumeControlID, 0) << "a stream whose volume cannot be set has no volume";
    EXPECT_FALSE(m.strips.slider[5]);
    EXPECT_NE(m.mixer.row(5).MuteControlID, 0);
}

TEST(PulseSnapshot, NamesAreCutOnACharacterBoundary)
{
    struct Case
    {
        std::string text;
        std::size_t bytes;
        std::string cut;
    };
    for (const Case& c :
         {Case{"abc", 3, "abc"}, Case{"abcd", 3, "abc"}, Case{"a\u00e9b", 2, "a"},
          Case{"a\u00e9b", 3, "a\u00e9"}, Case{"\u20ac\u20ac", 5, "\u20ac"}, Case{"\u20ac", 2, ""}})
        EXPECT_EQ(cutUtf8(c.text, c.bytes), c.cut) << c.text << " " << c.bytes;

    Opened m;
    std::string longName;
    for (int i = 0; i < 20; ++i)
        longName += "\u00e9"; // 40 bytes
    m.backend.snap.sinks[3].name = longName;
    ASSERT_TRUE(m.start());
    EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), QString(15, QChar(0xE9)))
        << "31 bytes hold 15 two-byte characters";
}

TEST(PulseSnapshot, AStreamsIconIsItsApplicationsElseItsProgramsAPlainNameOnly)
{
    const struct
    {
        const char* iconName;
        const char* binary;
        std::string expected;
    } rows[] = {
        {"firefox", "firefox-esr", "firefox"},
        {nullptr, "mpv", "mpv"},
        {"", "mpv", "mpv"},
        {nullptr, nullptr, ""},
        {"../../etc/icon", "vlc", "vlc"}, // a folder in the name would take the lookup elsewhere
        {"/usr/share/pixmaps/x.png", nullptr, ""},
        {".hidden", "a\\b", ""},
        {"org.gnome.Music", nullptr, "org.gnome.Music"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(streamIconName(r.iconName, r.binary), r.expected)
            << (r.iconName ? r.iconName : "(none)") << " / " << (r.binary ? r.binary : "(none)");
    EXPECT_EQ(streamIconName(std::string(300, 'a').c_str(), "ok"), "ok") << "too long for a name";
}

TEST(PulseSnapshot, NewerServersMoveTheStreamsToANewDefaultThemselves)
{
    EXPECT_TRUE(serverMovesStreams("pulseaudio", "16.1"));
    EXPECT_TRUE(serverMovesStreams("pulseaudio", "14.0"));
    EXPECT_FALSE(serverMovesStreams("pulseaudio", "13.99.1"));
    EXPECT_FALSE(serverMovesStreams("pulseaudio", nullptr));
    EXPECT_TRUE(serverMovesStreams("PulseAudio (on PipeWire 0.3.65)", "15.0.0"));
    EXPECT_TRUE(serverMovesStreams("PulseAudio (on PipeWire 0.3.19)", "13.0.0"));
}

TEST(PulseSnapshot, TheDefaultSourceIsTheInputUnlessItIsAMonitorAndRecordingCountsOnlyOnAnInput)
{
    Opened o;
    PulseSnapshot& s = o.backend.snap;
    PulseLine monitor = sink("demo.monitor", "Monitor of Demo", {0x10000, 0x10000});
    monitor.monitor = true;
    s.inputs[4] = monitor;
    s.inputs[6] = sink("mic", "Desk Microphone", {0x8000, 0x8000});
    struct Case
    {
        const char* defaultSource;
        std::map<std::uint32_t, std::uint32_t> recorders; // source output: source
        const char* input;                                // nullptr: no input line
        bool recording;
    };
    const Case cases[] = {
        {"mic", {}, "Desk Microphone", false},
        {"mic", {{20, 6}}, "Desk Microphone", true},
        {"mic", {{20, 4}}, "Desk Microphone", false}, // recording an output's monitor is no microphone
        {"demo.monitor", {{20, 6}}, nullptr, true},
        {"gone", {}, nullptr, false},
        {"", {}, nullptr, false},
    };
    for (const Case& c : cases) {
        s.defaultSource = c.defaultSource;
        s.recorders = c.recorders;
        s.rebuildView();
        const MixerSnapshot plain = s.plain();
        const MixerLine* input = plain.find(LineKind::Input);
        ASSERT_EQ(input != nullptr, c.input != nullptr) << c.defaultSource;
        if (input) {
            EXPECT_EQ(input->name, c.input);
            EXPECT_EQ(input->id, PulseIds::make(PulseIds::Source, 6));
            EXPECT_EQ(&plain.lines.back(), input) << "after the master and its streams";
        }
        EXPECT_EQ(plain.recording, c.recording) << c.defaultSource;
    }

    // The input's own record: discovered beside the strips, written by its own path.
    s.defaultSource = "mic";
    s.rebuildView();
    ASSERT_TRUE(o.start());
    o.pass();
    const Discovery& d = o.mixer.discovery();
    ASSERT_TRUE(d.hasInput);
    EXPECT_EQ(d.sourceCount, 3) << "the input is no source strip";
    EXPECT_EQ(d.inputView.name, "Desk Microphone");
    o.mixer.WriteInputMute(true);
    EXPECT_TRUE(s.inputs[6].mute);
    o.mixer.WriteInputVolume(0);
    EXPECT_EQ(s.inputs[6].volume, (std::vector<std::uint32_t>{0x10000, 0x10000}));
    EXPECT_FALSE(s.sinks[3].mute) << "the master was written";
}
