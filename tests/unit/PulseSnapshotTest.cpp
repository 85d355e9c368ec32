#include "mixer/PulseSnapshot.h"
#include "RecordingStrips.h"
#include "mixer/MixerDevice.h"

#include <gtest/gtest.h>

namespace {

constexpr HMIXER kHandle = 7;

// The mixer reads over a hand-made server state, as the PulseAudio back end answers them.
class SnapshotMixer : public MixerBackend
{
public:
    PulseSnapshot snap;

    std::uint32_t mixerGetNumDevs() override { return 1; }
    MMRESULT mixerOpen(HMIXER* h, std::uint32_t, std::uintptr_t, std::uintptr_t, std::uint32_t) override
    {
        *h = kHandle;
        return MMSYSERR_NOERROR;
    }
    MMRESULT mixerGetDevCaps(std::uint32_t, MIXERCAPS* caps, std::uint32_t) override
    {
        return snap.getDevCaps(caps);
    }
    MMRESULT mixerGetLineInfo(HMIXER, MIXERLINE* l, std::uint32_t f) override
    {
        return snap.getLineInfo(l, f);
    }
    MMRESULT mixerGetLineControls(HMIXER, MIXERLINECONTROLS* q, std::uint32_t f) override
    {
        return snap.getLineControls(q, f);
    }
    MMRESULT mixerGetControlDetails(HMIXER, MIXERCONTROLDETAILS* d, std::uint32_t) override
    {
        return snap.getControlDetails(d);
    }
    MMRESULT mixerSetControlDetails(HMIXER, MIXERCONTROLDETAILS* d, std::uint32_t) override
    {
        return snap.applyWrite(*d) ? MMSYSERR_NOERROR : MIXERR_INVALCONTROL;
    }
    MMRESULT mixerClose(HMIXER) override { return MMSYSERR_NOERROR; }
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
    std::vector<std::uint32_t> read(std::int32_t id, std::uint32_t channels)
    {
        std::vector<std::uint32_t> v(channels, 0xDEAD);
        MIXERCONTROLDETAILS d;
        d.dwControlID = static_cast<std::uint32_t>(id);
        d.cChannels = channels;
        d.paDetails = v.data();
        backend.mixerGetControlDetails(0, &d, 0);
        return v;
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

    std::vector<std::int32_t> ids;
    for (const ChannelRecord& r : m.mixer.discovery().table)
        for (std::int32_t id : {r.VolumeControlID, r.MuteControlID})
            if (id)
                ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.size(), 8u);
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

    const std::uint32_t level = 1000;
    MIXERCONTROLDETAILS d;
    d.dwControlID = static_cast<std::uint32_t>(music);
    d.paDetails = const_cast<std::uint32_t*>(&level);
    ASSERT_NE(m.backend.snap.applyWrite(d), nullptr);
    EXPECT_EQ(m.backend.snap.streams[9].volume, std::vector<std::uint32_t>{1000});
    EXPECT_EQ(m.backend.snap.streams[2].volume, (std::vector<std::uint32_t>{0, 0}));
    d.dwControlID = static_cast<std::uint32_t>(wave);
    EXPECT_EQ(m.backend.snap.applyWrite(d), nullptr) << "a stream that left takes no write";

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
        std::vector<std::uint32_t> values = c.sent;
        MIXERCONTROLDETAILS d;
        d.dwControlID = PulseIds::make(PulseIds::Sink, PulseIds::Volume, 3);
        d.cChannels = static_cast<std::uint32_t>(values.size());
        d.paDetails = values.data();
        ASSERT_NE(m.backend.snap.applyWrite(d), nullptr);
        EXPECT_EQ(m.backend.snap.sinks[3].volume, c.server) << c.sent.size();
        EXPECT_EQ(m.read(static_cast<std::int32_t>(d.dwControlID), 2).front(), c.sent.front());
    }
}

TEST(PulseSnapshot, NoDefaultSinkGivesADestinationThatIsNotSpeakers)
{
    for (const char* defaultSink : {"", "gone"}) {
        Opened m;
        m.backend.snap.defaultSink = defaultSink;
        m.backend.snap.rebuildView();
        ASSERT_TRUE(m.start());
        EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), "pulseaudio");
        EXPECT_EQ(m.mixer.lastDestinationIndex(), 0);
        m.pass();
        EXPECT_EQ(m.mixer.sourceCount(), 0);
        EXPECT_FALSE(m.strips.slider[0]);
        MIXERLINE byType;
        for (std::uint32_t type :
             {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT}) {
            byType.dwComponentType = type;
            EXPECT_NE(m.backend.mixerGetLineInfo(0, &byType, MIXER_GETLINEINFOF_COMPONENTTYPE),
                      MMSYSERR_NOERROR);
        }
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
    EXPECT_EQ(m.mixer.row(5).VolumeControlID, 0)
        << "a stream whose volume cannot be set has no volume";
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
    EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), QString(15, QChar(0xE9))) << "31 bytes hold 15 two-byte characters";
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
