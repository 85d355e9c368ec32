// The Core Audio back end against fake COM objects: an enumerator, devices with a two-channel endpoint
// volume and a session manager, sessions coming and going, and the notices Windows would give.

#include "mixer/win/CoreAudioMixer.h"
#include "FakeEnumerator.h"
#include "mixer/PulseVolume.h"
#include "mixer/ScalarLevel.h"
#include "mixer/win/CoreAudioSystem.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>

namespace {

using ScalarLevel::toScalar;

// A line as discovery reads it.
struct Seen
{
    std::string name;
    std::uint32_t type = 0;
    std::uint32_t channels = 0;
    std::uint32_t volumeId = 0;
    std::uint32_t muteId = 0;
    std::vector<std::uint32_t> levels;
    std::uint32_t mute = 0;
};

class CoreAudio : public ::testing::Test
{
protected:
    FakeDevice speakers{
        L"{0.0.0.00000000}.{speakers}", L"Speakers (Fake High Definition Audio Device)", {0.5f, 0.25f}};
    FakeDevice headphones{L"{0.0.0.00000000}.{headphones}", L"Headphones", {1.0f, 1.0f}};
    FakeEnumerator enumerator{&speakers};
    FakeSession music{{L"Music Player", 1001, false, 0.75f, false}};
    FakeSession game{{L"", 4242, false, 0.5f, true}};
    FakeSession sounds{{L"@%SystemRoot%\\System32\\AudioSrv.Dll,-202", 0, true, 1.0f, false}};
    FakeSession ended{{L"Gone", 7, false, 1.0f, false, AudioSessionStateExpired}};
    FakeSession unnamed{{L"@missing.dll,-1", 5150, false, 0.125f, false, AudioSessionStateInactive}};
    FakeSession anonymous{{L"", 99, false, 0.0f, false}};
    FakeSession accented{{std::wstring(40, L'\u00e9'), 0, false, 1.0f, false}};
    // Declared after the fakes, so it is gone before they are.
    std::map<std::uint32_t, std::string> programs{{4242, "game"}, {5150, "player"}};
    std::unique_ptr<CoreAudioMixer> mixer;
    HMIXER handle = 0;
    std::atomic<int> changes{0};

    CoreAudioSystem fakeSystem()
    {
        return {[this] {
                    enumerator.AddRef();
                    return static_cast<IMMDeviceEnumerator*>(&enumerator);
                },
                [this](std::uint32_t pid) { return programs.count(pid) ? programs[pid] : std::string(); }};
    }

    void start()
    {
        mixer = std::make_unique<CoreAudioMixer>(fakeSystem());
        mixer->setChangedHandler([this] { ++changes; });
        ASSERT_EQ(mixer->mixerOpen(&handle, 0, 0, 0, 0), MMSYSERR_NOERROR);
    }

    // Destination 0, then its sources, as a discovery pass reads them.
    std::vector<Seen> lines()
    {
        mixer->settle();
        std::vector<Seen> seen;
        MIXERLINE line;
        mixer->mixerGetLineInfo(handle, &line, MIXER_GETLINEINFOF_DESTINATION);
        seen.push_back(describe(line));
        for (std::uint32_t s = 0; s < line.cConnections; ++s) {
            MIXERLINE source;
            source.dwSource = s;
            EXPECT_EQ(mixer->mixerGetLineInfo(handle, &source, MIXER_GETLINEINFOF_SOURCE), MMSYSERR_NOERROR);
            seen.push_back(describe(source));
        }
        return seen;
    }

    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const Seen& s : lines())
            out.push_back(s.name);
        return out;
    }

    MMRESULT send(std::uint32_t controlId, std::vector<std::uint32_t> values)
    {
        MIXERCONTROLDETAILS d;
        d.dwControlID = controlId;
        d.cChannels = static_cast<std::uint32_t>(values.size());
        d.paDetails = values.data();
        return mixer->mixerSetControlDetails(handle, &d, MIXER_SETCONTROLDETAILSF_VALUE);
    }

private:
    std::uint32_t controlOf(const MIXERLINE& line, std::uint32_t type)
    {
        MIXERCONTROL control;
        MIXERLINECONTROLS query;
        query.dwLineID = line.dwLineID;
        query.dwControlType = type;
        query.pamxctrl = &control;
        return mixer->mixerGetLineControls(handle, &query, MIXER_GETLINECONTROLSF_ONEBYTYPE) ==
                       MMSYSERR_NOERROR
                   ? control.dwControlID
                   : 0;
    }

    std::vector<std::uint32_t> read(std::uint32_t id, std::uint32_t channels)
    {
        std::vector<std::uint32_t> values(channels);
        MIXERCONTROLDETAILS d;
        d.dwControlID = id;
        d.cChannels = channels;
        d.paDetails = values.data();
        EXPECT_EQ(mixer->mixerGetControlDetails(handle, &d, MIXER_GETCONTROLDETAILSF_VALUE),
                  MMSYSERR_NOERROR);
        return values;
    }

    Seen describe(const MIXERLINE& line)
    {
        Seen s;
        s.name = line.szName;
        s.type = line.dwComponentType;
        s.channels = line.cChannels;
        s.volumeId = controlOf(line, MIXERCONTROL_CONTROLTYPE_VOLUME);
        s.muteId = controlOf(line, MIXERCONTROL_CONTROLTYPE_MUTE);
        if (s.volumeId)
            s.levels = read(s.volumeId, line.cChannels);
        if (s.muteId)
            s.mute = read(s.muteId, 1)[0];
        return s;
    }
};

std::uint32_t level(float scalar)
{
    return ScalarLevel::fromScalar(scalar);
}

} // namespace

TEST_F(CoreAudio, TheDefaultOutputIsTheSpeakersAndItsSessionsTheSourcesInOrder)
{
    for (FakeSession* s : {&music, &game, &ended, &sounds, &unnamed, &anonymous, &accented})
        speakers.sessions.add(*s);
    start();

    EXPECT_EQ(mixer->mixerGetNumDevs(), 1u);
    MIXERCAPS caps;
    ASSERT_EQ(mixer->mixerGetDevCaps(0, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Speakers (Fake High Definition ") << "the friendly name cut to 31 bytes";
    EXPECT_EQ(caps.cDestinations, 1u);

    const std::vector<Seen> seen = lines();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].type, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    EXPECT_EQ(seen[0].name, "Speakers (Fake High Definition Audio Device)");
    EXPECT_EQ(seen[0].channels, 2u);
    EXPECT_EQ(seen[0].levels, (std::vector{level(0.5f), level(0.25f)}));
    EXPECT_EQ(seen[0].mute, 0u);
    std::string accentedName;
    for (int i = 0; i < 31; ++i)
        accentedName += "\xc3\xa9";
    const std::vector<std::string> expected = {"Music Player", "game",    "System Sounds",
                                               "player",       "Session", accentedName};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i + 1].name, expected[i]) << i;
        EXPECT_EQ(seen[i + 1].type, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
        EXPECT_EQ(seen[i + 1].channels, 1u);
        EXPECT_NE(seen[i + 1].volumeId, 0u);
        EXPECT_NE(seen[i + 1].muteId, 0u);
    }
    EXPECT_EQ(seen[1].levels, std::vector{level(0.75f)});
    EXPECT_EQ(seen[2].levels, std::vector{level(0.5f)});
    EXPECT_EQ(seen[2].mute, 1u);
    EXPECT_EQ(seen[4].levels, std::vector{level(0.125f)}) << "inactive sessions are shown";
}

TEST_F(CoreAudio, EveryLevelReachesTheDeviceAsTheServersScalarAndComesBack)
{
    speakers.sessions.add(music);
    start();
    const std::uint32_t session = lines()[1].volumeId;
    for (std::uint32_t v = 0; v <= PulseVolume::kTop; ++v)
        ASSERT_EQ(send(session, {v}), MMSYSERR_NOERROR);
    mixer->settle();
    const std::vector<float> set = music.levelsSet();
    ASSERT_EQ(set.size(), PulseVolume::kTop + 1u);
    for (std::uint32_t v = 0; v <= PulseVolume::kTop; ++v) {
        ASSERT_EQ(set[v], static_cast<float>(PulseVolume::toPulse(v)) / 65536.0f) << v;
        ASSERT_EQ(ScalarLevel::fromScalar(set[v]), v) << v;
    }
    for (std::uint32_t v : {0u, 1u, 2u, 655u, 32767u, 32768u, 65534u, 65535u}) {
        speakers.volume.changeFromOutside({toScalar(v), toScalar(65535 - v)}, false);
        music.changeFromOutside(toScalar(v), false);
        const std::vector<Seen> seen = lines();
        EXPECT_EQ(seen[0].levels, (std::vector{v, 65535 - v})) << v;
        EXPECT_EQ(seen[1].levels, std::vector{v}) << v;
    }
}

// The window sends both channels of a two-channel line, already balanced; the back end sends each
// as it is given, and one value to every channel.
TEST_F(CoreAudio, WritesReachTheDeviceChannelByChannelAndPostNoChange)
{
    speakers.sessions.add(music);
    start();
    const std::vector<Seen> before = lines();
    struct Case
    {
        std::uint32_t line;
        bool mute;
        std::vector<std::uint32_t> sent;
        std::vector<std::uint32_t> shown;
    };
    const Case cases[] = {
        {0, false, {40000, 20000}, {40000, 20000}},
        {0, false, {12345}, {12345, 12345}},
        {0, true, {1}, {1}},
        {0, true, {0}, {0}},
        {1, false, {30000}, {30000}},
        {1, true, {1}, {1}},
    };
    for (const Case& c : cases) {
        const Seen& line = before[c.line];
        ASSERT_EQ(send(c.mute ? line.muteId : line.volumeId, c.sent), MMSYSERR_NOERROR);
        const Seen after = lines()[c.line];
        if (c.mute)
            EXPECT_EQ(std::vector{after.mute}, c.shown);
        else
            EXPECT_EQ(after.levels, c.shown);
    }
    EXPECT_EQ(speakers.volume.levels(), (std::vector{toScalar(12345), toScalar(12345)}));
    EXPECT_FALSE(speakers.volume.muted());
    EXPECT_EQ(music.volume(), toScalar(30000));
    EXPECT_TRUE(music.muted());
    EXPECT_EQ(changes, 0) << "the device's echo of our own writes shows nothing new";
    EXPECT_NE(send(before[0].volumeId + 1000, {1}), MMSYSERR_NOERROR) << "an id that names nothing";
}

TEST_F(CoreAudio, OutsideChangesAndSessionsComingAndGoingPostChanged)
{
    speakers.sessions.add(music);
    speakers.sessions.add(game);
    start();
    const std::uint32_t musicVolume = lines()[1].volumeId;

    speakers.volume.changeFromOutside({0.125f, 1.0f}, true);
    Seen master = lines()[0];
    EXPECT_EQ(master.levels, (std::vector{level(0.125f), 65535u}));
    EXPECT_EQ(master.mute, 1u);
    EXPECT_EQ(changes, 1);

    game.changeFromOutside(0.25f, false);
    EXPECT_EQ(lines()[2].levels, std::vector{level(0.25f)});
    EXPECT_EQ(lines()[2].mute, 0u);
    EXPECT_EQ(changes, 2);

    music.rename(L"Radio");
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Radio", "game"}));
    EXPECT_EQ(changes, 3);

    // A new session comes last; one seen twice (told of and listed) stays one line.
    speakers.sessions.start(sounds);
    speakers.sessions.start(sounds);
    EXPECT_EQ(names(), (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Radio",
                                                 "game", "System Sounds"}));
    EXPECT_EQ(changes, 4);

    game.expire();
    EXPECT_EQ(names(), (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Radio",
                                                 "System Sounds"}));
    sounds.disconnect();
    EXPECT_EQ(names(), (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Radio"}));
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(game.listeners(), 0u);
    EXPECT_EQ(sounds.listeners(), 0u);
    EXPECT_EQ(lines()[1].volumeId, musicVolume) << "a line keeps its ids while others come and go";
}

TEST_F(CoreAudio, ANewDefaultOutputReplacesTheLinesAndTheOldIdsNameNothing)
{
    speakers.sessions.add(music);
    headphones.sessions.add(game);
    start();
    const std::vector<Seen> before = lines();

    enumerator.setDefault(&headphones);
    const std::vector<Seen> after = lines();
    EXPECT_EQ(changes, 1) << "one change, though each role's default changed";
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].name, "Headphones");
    EXPECT_EQ(after[0].levels, (std::vector{65535u, 65535u}));
    EXPECT_EQ(after[1].name, "game");
    EXPECT_NE(send(before[0].volumeId, {0}), MMSYSERR_NOERROR);
    EXPECT_NE(send(before[1].muteId, {1}), MMSYSERR_NOERROR);
    mixer->settle();
    EXPECT_EQ(speakers.volume.levels(), (std::vector{0.5f, 0.25f})) << "the former output is left alone";
    EXPECT_EQ(speakers.volume.listeners(), 0u);
    EXPECT_EQ(speakers.sessions.listeners(), 0u);
    EXPECT_EQ(music.listeners(), 0u);
    speakers.volume.changeFromOutside({0.0f, 0.0f}, true);
    EXPECT_EQ(lines()[0].name, "Headphones");
    EXPECT_EQ(changes, 1);

    // No output at all: the destination is no longer of the speakers type, until one comes back.
    enumerator.setDefault(nullptr);
    const std::vector<Seen> none = lines();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_NE(none[0].type, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    EXPECT_EQ(none[0].volumeId, 0u);
    enumerator.setDefault(&speakers);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Music Player"}));
    EXPECT_EQ(changes, 3);
}

TEST_F(CoreAudio, NoOutputAtStartMeansNoMixer)
{
    enumerator.setDefault(nullptr);
    for (bool withEnumerator : {true, false}) {
        CoreAudioSystem system = fakeSystem();
        if (!withEnumerator)
            system.createEnumerator = [] { return static_cast<IMMDeviceEnumerator*>(nullptr); };
        CoreAudioMixer none(system);
        EXPECT_EQ(none.mixerGetNumDevs(), 0u);
        HMIXER h = 0;
        EXPECT_NE(none.mixerOpen(&h, 0, 0, 0, 0), MMSYSERR_NOERROR);
        MIXERCAPS caps;
        EXPECT_NE(none.mixerGetDevCaps(0, &caps, sizeof caps), MMSYSERR_NOERROR);
    }
}

// Windows keeps a listener registered (and its own objects alive) for as long as it is not given back.
TEST_F(CoreAudio, EveryReferenceAndListenerIsGivenBackWhenTheBackEndGoes)
{
    speakers.sessions.add(music);
    speakers.sessions.add(ended);
    start();
    speakers.sessions.start(game);
    enumerator.setDefault(&headphones);
    headphones.sessions.start(sounds);
    enumerator.setDefault(&speakers);
    ASSERT_EQ(send(lines()[1].muteId, {1}), MMSYSERR_NOERROR);
    mixer.reset();

    EXPECT_EQ(enumerator.listeners(), 0u);
    for (FakeDevice* d : {&speakers, &headphones}) {
        EXPECT_EQ(d->refs(), 1u);
        EXPECT_EQ(d->properties.refs(), 1u);
        EXPECT_EQ(d->volume.refs(), 1u);
        EXPECT_EQ(d->volume.listeners(), 0u);
        EXPECT_EQ(d->sessions.refs(), 1u);
        EXPECT_EQ(d->sessions.listeners(), 0u);
        EXPECT_TRUE(d->sessions.listsGivenBack());
    }
    for (FakeSession* s : {&music, &ended, &game, &sounds}) {
        EXPECT_EQ(s->refs(), 1u);
        EXPECT_EQ(s->listeners(), 0u);
    }
    EXPECT_EQ(enumerator.refs(), 1u);
    EXPECT_TRUE(music.muted()) << "the last write reached the device before the back end went";
}

// A notice read before our write was done must not show the level from before it: the window's next
// refresh would write that old level back and undo the user's move.
TEST_F(CoreAudio, AWriteOnItsWayIsNotUndoneByANoticeReadBeforeIt)
{
    start();
    const std::uint32_t volume = lines()[0].volumeId;
    std::promise<void> reading, readMayEnd, writing, writeMayEnd;
    speakers.volume.onChannelRead = [&, once = true]() mutable {
        if (std::exchange(once, false)) {
            reading.set_value();
            readMayEnd.get_future().wait();
        }
    };
    speakers.volume.onChannelWrite = [&, once = true]() mutable {
        if (std::exchange(once, false)) {
            writing.set_value();
            writeMayEnd.get_future().wait();
        }
    };

    speakers.volume.changeFromOutside({0.125f, 0.125f}, false);
    reading.get_future().wait();
    ASSERT_EQ(send(volume, {50000, 50000}), MMSYSERR_NOERROR);
    readMayEnd.set_value();
    // The notice has been read in full by now; the write is on the device's doorstep.
    writing.get_future().wait();
    std::vector<std::uint32_t> shown(2);
    MIXERCONTROLDETAILS d;
    d.dwControlID = volume;
    d.cChannels = 2;
    d.paDetails = shown.data();
    ASSERT_EQ(mixer->mixerGetControlDetails(handle, &d, MIXER_GETCONTROLDETAILSF_VALUE), MMSYSERR_NOERROR);
    EXPECT_EQ(shown, (std::vector{50000u, 50000u}));
    writeMayEnd.set_value();

    EXPECT_EQ(lines()[0].levels, (std::vector{50000u, 50000u}));
    EXPECT_EQ(speakers.volume.levels(), (std::vector{toScalar(50000), toScalar(50000)}));
}

TEST(CoreAudioSystem, TheProgramNameIsTheImageFileWithoutFolderAndExe)
{
    const std::pair<std::wstring, std::string> cases[] = {
        {L"C:\\Program Files\\Player\\Player.EXE", "Player"},
        {L"C:\\Games\\game.exe", "game"},
        {L"D:/tools/mixer.exe.old", "mixer.exe.old"},
        {L"\\\\server\\share\\caf\u00e9.exe", "caf\xc3\xa9"},
        {L"plain", "plain"},
        {L".exe", ".exe"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(CoreAudioSystem::programNameFromPath(path), name);
}
