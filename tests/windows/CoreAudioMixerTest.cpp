// The Core Audio back end against fake COM objects: an enumerator, devices with a two-channel endpoint
// volume and a session manager, sessions coming and going, and the notices Windows would give.

#include "mixer/win/CoreAudioMixer.h"
#include "FakeEnumerator.h"
#include "mixer/ChannelLevels.h"
#include "mixer/MixerDevice.h"
#include "mixer/MixerText.h"
#include "mixer/PulseVolume.h"
#include "mixer/ScalarLevel.h"
#include "mixer/win/CoreAudioSystem.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>
#include <thread>

namespace {

using ScalarLevel::toScalar;

// A line as discovery reads it.
struct Seen
{
    std::string name; // as a strip shows it
    LineKind kind = LineKind::Stream;
    std::uint32_t channels = 0;
    std::uint32_t id = 0;
    bool hasLevel = false;
    bool hasMute = false;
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
    std::atomic<int> changes{0};

    CoreAudioSystem fakeSystem()
    {
        return {[this] {
                    enumerator.AddRef();
                    return static_cast<IMMDeviceEnumerator*>(&enumerator);
                },
                [this](std::uint32_t pid) { return programs.count(pid) ? programs[pid] : std::string(); },
                [this](std::uint32_t pid) {
                    return programs.count(pid) ? "C:\\Games\\" + programs[pid] + ".exe" : std::string();
                }};
    }

    void start()
    {
        mixer = std::make_unique<CoreAudioMixer>(fakeSystem());
        mixer->setChangedHandler([this] { ++changes; });
        ASSERT_TRUE(mixer->open());
    }

    // The master, then its sources, as a discovery pass reads them.
    std::vector<Seen> lines()
    {
        mixer->settle();
        std::vector<Seen> seen;
        const std::optional<MixerSnapshot> snapshot = mixer->snapshot();
        EXPECT_TRUE(snapshot.has_value());
        if (snapshot)
            for (const MixerLine& line : snapshot->lines)
                seen.push_back(describe(line));
        return seen;
    }

    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const Seen& s : lines())
            out.push_back(s.name);
        return out;
    }

    bool send(std::uint32_t lineId, std::vector<std::uint32_t> values)
    {
        return mixer->setChannels(lineId, values);
    }
    bool sendMute(std::uint32_t lineId, bool muted) { return mixer->setMute(lineId, muted); }

private:
    static Seen describe(const MixerLine& line)
    {
        Seen s;
        s.name = cutUtf8(line.name, MixerText::kLineNameBytes);
        s.kind = line.kind;
        s.channels = line.channels;
        s.id = line.id;
        s.hasLevel = line.hasLevel;
        s.hasMute = line.hasMute;
        if (line.hasLevel)
            s.levels = ChannelLevels::fitted(line.levels, line.channels);
        s.mute = line.muted ? 1 : 0;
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

    EXPECT_TRUE(mixer->hasDevice());
    MixerDevice device(mixer.get());
    ASSERT_TRUE(device.CheckMixerDevices() && device.OpenMixerDevice() && device.ReadDeviceCaps());
    EXPECT_EQ(device.deviceName(), "Speakers (Fake High Definition ") << "the friendly name cut to 31 bytes";

    const std::vector<Seen> seen = lines();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].kind, LineKind::Master);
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
        EXPECT_EQ(seen[i + 1].kind, LineKind::Stream);
        EXPECT_EQ(seen[i + 1].channels, 1u);
        EXPECT_NE(seen[i + 1].id, 0u);
        EXPECT_TRUE(seen[i + 1].hasLevel);
        EXPECT_TRUE(seen[i + 1].hasMute);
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
    const std::uint32_t session = lines()[1].id;
    for (std::uint32_t v = 0; v <= PulseVolume::kTop; ++v)
        ASSERT_TRUE(send(session, {v}));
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
        ASSERT_TRUE(c.mute ? sendMute(line.id, c.sent[0] != 0) : send(line.id, c.sent));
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
    EXPECT_FALSE(send(before[0].id + 1000, {1})) << "an id that names nothing";
    EXPECT_FALSE(sendMute(before[0].id + 1000, true));
}

TEST_F(CoreAudio, OutsideChangesAndSessionsComingAndGoingPostChanged)
{
    speakers.sessions.add(music);
    speakers.sessions.add(game);
    start();
    const std::uint32_t musicLine = lines()[1].id;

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
    EXPECT_EQ(lines()[1].id, musicLine) << "a line keeps its id while others come and go";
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
    EXPECT_FALSE(send(before[0].id, {0}));
    EXPECT_FALSE(sendMute(before[1].id, true));
    mixer->settle();
    EXPECT_EQ(speakers.volume.levels(), (std::vector{0.5f, 0.25f})) << "the former output is left alone";
    EXPECT_EQ(speakers.volume.listeners(), 0u);
    EXPECT_EQ(speakers.sessions.listeners(), 0u);
    EXPECT_EQ(music.listeners(), 0u);
    speakers.volume.changeFromOutside({0.0f, 0.0f}, true);
    EXPECT_EQ(lines()[0].name, "Headphones");
    EXPECT_EQ(changes, 1);

    // No output at all: no master line, until one comes back.
    enumerator.setDefault(nullptr);
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(send(after[0].id, {0}));
    enumerator.setDefault(&speakers);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Music Player"}));
    EXPECT_EQ(changes, 3);
}

// A strip shows its program's icon: the one the program set for its session, else its program file's.
TEST_F(CoreAudio, ASessionsIconIsTheOneItsProgramSetElseItsProgramFiles)
{
    music.setIconPath(L"C:\\Radio\\radio.dll,-3");
    for (FakeSession* s : {&music, &game, &sounds})
        speakers.sessions.add(*s);
    start();
    const std::optional<MixerSnapshot> shown = mixer->snapshot();
    ASSERT_TRUE(shown.has_value());
    std::vector<std::string> icons;
    for (const MixerLine& line : shown->lines)
        icons.push_back(line.iconName);
    EXPECT_EQ(icons, (std::vector<std::string>{"", "C:\\Radio\\radio.dll,-3", "C:\\Games\\game.exe", ""}));
}

// The no-mixer message is for a system without the audio service; a laptop with its headset
// unplugged, or a remote session without sound, has a mixer whose output comes later.
TEST_F(CoreAudio, WithoutTheAudioServiceThereIsNoMixerWithoutAnOutputThereAreNoLinesYet)
{
    CoreAudioSystem none = fakeSystem();
    none.createEnumerator = [] { return static_cast<IMMDeviceEnumerator*>(nullptr); };
    CoreAudioMixer noService(none);
    EXPECT_FALSE(noService.hasDevice());
    EXPECT_FALSE(noService.open());
    EXPECT_FALSE(noService.snapshot().has_value());

    enumerator.setDefault(nullptr);
    speakers.sessions.add(music);
    start();
    MixerDevice device(mixer.get());
    EXPECT_TRUE(device.CheckMixerDevices() && device.OpenMixerDevice() && device.ReadDeviceCaps());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(changes, 0);

    enumerator.plugIn(&speakers);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Music Player"}));
    EXPECT_EQ(changes, 1);
}

// At login the audio service may answer only after the start has stopped waiting.
TEST_F(CoreAudio, AFirstLookSlowerThanTheWaitIsTakenWhenItComes)
{
    speakers.sessions.add(music);
    std::promise<void> serviceUp;
    std::shared_future<void> up = serviceUp.get_future().share();
    CoreAudioSystem slow = fakeSystem();
    slow.firstLookWait = std::chrono::milliseconds(50);
    slow.createEnumerator = [this, up] {
        up.wait();
        enumerator.AddRef();
        return static_cast<IMMDeviceEnumerator*>(&enumerator);
    };
    mixer = std::make_unique<CoreAudioMixer>(slow);
    mixer->setChangedHandler([this] { ++changes; });
    const bool waiting = mixer->hasDevice();
    const std::optional<MixerSnapshot> before = mixer->snapshot();
    serviceUp.set_value();
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(before && before->lines.empty());
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)", "Music Player"}));
    EXPECT_EQ(changes, 1);
}

// Nothing polls a back end whose notices work: at rest its thread sleeps and the window is not woken.
TEST_F(CoreAudio, AtRestNothingWakesUp)
{
    speakers.sessions.add(music);
    start();
    lines();
    EXPECT_TRUE(mixer->reportsChanges());
    const unsigned woken = mixer->wakeUps();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(mixer->wakeUps(), woken);
    EXPECT_EQ(changes, 0);
}

// A registration Windows refuses would leave a stale display: the window polls instead, and each
// snapshot has the back end read everything again. Told once, however many are refused.
TEST_F(CoreAudio, ARefusedRegistrationFallsBackToPollingAndSaysSoOnce)
{
    speakers.volume.refuseListeners(E_ACCESSDENIED);
    speakers.sessions.refuseListeners(E_OUTOFMEMORY);
    music.refuseListeners(E_OUTOFMEMORY);
    speakers.sessions.add(music);
    testing::internal::CaptureStderr();
    start();
    lines();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mixer->reportsChanges());
    EXPECT_EQ(told.find("polled"), told.rfind("polled")) << told;
    EXPECT_NE(told.find("polled"), std::string::npos) << told;

    speakers.volume.changeFromOutside({0.125f, 1.0f}, true);
    speakers.sessions.start(sounds);
    music.expire();
    mixer->snapshot();
    const std::vector<Seen> seen = lines();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].levels, (std::vector{level(0.125f), 65535u}));
    EXPECT_EQ(seen[0].mute, 1u);
    EXPECT_EQ(seen[1].name, "System Sounds");
}

// A device that cannot be read for a moment is not at 0 %: the line keeps what it showed.
TEST_F(CoreAudio, AFailedReadKeepsTheLastValue)
{
    start();
    speakers.volume.readsFail = true;
    speakers.volume.changeFromOutside({0.0f, 0.0f}, true);
    Seen master = lines()[0];
    EXPECT_TRUE(master.hasLevel);
    EXPECT_EQ(master.levels, (std::vector{level(0.5f), level(0.25f)}));
    EXPECT_EQ(master.mute, 0u);

    speakers.volume.readsFail = false;
    speakers.volume.changeFromOutside({0.0f, 0.0f}, true);
    master = lines()[0];
    EXPECT_EQ(master.levels, (std::vector{0u, 0u}));
    EXPECT_EQ(master.mute, 1u);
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
    ASSERT_TRUE(sendMute(lines()[1].id, true));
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
    const std::uint32_t volume = lines()[0].id;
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
    ASSERT_TRUE(send(volume, {50000, 50000}));
    readMayEnd.set_value();
    // The notice has been read in full by now; the write is on the device's doorstep.
    writing.get_future().wait();
    const std::optional<MixerSnapshot> shown = mixer->snapshot();
    ASSERT_TRUE(shown && !shown->lines.empty());
    EXPECT_EQ(shown->lines[0].levels, (std::vector{50000u, 50000u}));
    writeMayEnd.set_value();

    EXPECT_EQ(lines()[0].levels, (std::vector{50000u, 50000u}));
    EXPECT_EQ(speakers.volume.levels(), (std::vector{toScalar(50000), toScalar(50000)}));
}

TEST_F(CoreAudio, TheDefaultRecordingDeviceIsTheInputAndAnActiveSessionOnItRecords)
{
    FakeDevice microphone{L"{0.0.1.00000000}.{microphone}", L"Microphone (Fake USB Audio)", {0.5f, 0.5f}};
    FakeSession recorder{{L"Recorder", 77, false, 1.0f, false, AudioSessionStateInactive}};
    microphone.sessions.add(recorder);
    speakers.sessions.add(music);
    enumerator.setCapture(&microphone);
    start();
    const auto inputLine = [&]() -> std::optional<Seen> {
        const std::vector<Seen> seen = lines();
        for (const Seen& s : seen)
            if (s.kind == LineKind::Input)
                return s;
        return std::nullopt;
    };
    const auto recording = [&] {
        mixer->settle();
        return mixer->snapshot()->recording;
    };
    const std::optional<Seen> input = inputLine();
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(input->name, "Microphone (Fake USB Audio)");
    EXPECT_EQ(input->levels, (std::vector{level(0.5f), level(0.5f)}));
    EXPECT_EQ(names(), (std::vector<std::string>{"Speakers (Fake High Definition Audio Device)",
                                                 "Music Player", "Microphone (Fake USB Audio)"}));
    EXPECT_FALSE(recording()) << "an inactive session records nothing";

    recorder.setState(AudioSessionStateActive);
    EXPECT_TRUE(recording());
    EXPECT_TRUE(sendMute(input->id, true));
    EXPECT_TRUE(send(input->id, {level(0.25f)}));
    mixer->settle();
    EXPECT_TRUE(microphone.volume.muted());
    EXPECT_EQ(microphone.volume.levels(), (std::vector{0.25f, 0.25f}));
    EXPECT_FALSE(speakers.volume.muted()) << "the output was written";
    microphone.volume.changeFromOutside({0.75f, 0.75f}, false);
    EXPECT_EQ(inputLine()->mute, 0u);

    recorder.expire();
    EXPECT_FALSE(recording());
    enumerator.setCapture(nullptr);
    EXPECT_FALSE(inputLine().has_value());
    mixer.reset();
    EXPECT_EQ(microphone.volume.listeners(), 0u);
    EXPECT_EQ(microphone.sessions.listeners(), 0u);
}

// A write Windows refuses is not shown as done: the line shows what the device kept, and says so once.
TEST_F(CoreAudio, ARefusedWriteShowsWhatTheDeviceKept)
{
    start();
    const std::uint32_t master = lines()[0].id;
    speakers.volume.writesFail = true;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(send(master, {0, 0}));
    ASSERT_TRUE(sendMute(master, true));
    const Seen shown = lines()[0];
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.levels, (std::vector{level(0.5f), level(0.25f)}));
    EXPECT_EQ(shown.mute, 0u);
    EXPECT_EQ(told.find("refused"), told.rfind("refused")) << told;
    EXPECT_NE(told.find("refused"), std::string::npos) << told;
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
