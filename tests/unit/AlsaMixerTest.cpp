#include "mixer/AlsaMixer.h"
#include "AlsaCard.h"
#include "RecordingStrips.h"
#include "core/AppState.h"
#include "core/Command.h"
#include "mixer/AlsaScale.h"
#include "mixer/MixerChangeSignal.h"
#include "mixer/MixerDevice.h"
#include "session/MixerSession.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kTop = 65535;

// The program's view of the virtual card: back end, open device, discovery into plain strips.
struct OnCard
{
    AlsaCard card;
    AlsaMixer backend{AlsaCard::device()};
    MixerDevice mixer{&backend};
    RecordingStrips strips;
    MixerDevice::PassOptions options{.ReverseTrebBassLogic = false, .ShowTrebBass = true};

    OnCard()
    {
        EXPECT_TRUE(backend.isAvailable());
        EXPECT_TRUE(mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps());
        pass();
    }
    void pass() { strips.take(mixer.DiscoverChannels(options)); }
    const ChannelRecord& row(int i) const { return mixer.row(static_cast<std::size_t>(i)); }
    int rowOf(const QString& name) const
    {
        for (int i = 0; i <= mixer.sourceCount(); ++i)
            if (strips.name[static_cast<std::size_t>(i)] == name)
                return i;
        return -1;
    }
    int trebleRow() const { return mixer.sourceCount() + 1; }
    int bassRow() const { return mixer.sourceCount() + 2; }
    void send(std::int32_t id, std::vector<std::uint32_t> values)
    {
        backend.setChannels(static_cast<std::uint32_t>(id), values);
    }
    // The line of a row, as the back end reports it.
    MixerLine lineOf(int r)
    {
        const std::uint32_t id = static_cast<std::uint32_t>(row(r).VolumeControlID);
        const std::optional<MixerSnapshot> snapshot = backend.snapshot();
        for (const MixerLine& l : snapshot->lines)
            if (l.id == id)
                return l;
        return {};
    }
    // Waits until the back end has taken in the card's change event.
    bool waitForChange()
    {
        MixerChangeSignal changes(backend);
        QSignalSpy spy(&changes, &MixerChangeSignal::changed);
        return spy.wait(5000);
    }
};

std::int32_t position(long level, long maximum)
{
    return kTop - static_cast<std::int32_t>(alsaToMixerValue(level, 0, maximum));
}

} // namespace

TEST(AlsaMixer, DiscoveryFindsEveryLineOfTheCard)
{
    OnCard m;
    EXPECT_EQ(QString::fromStdString(m.mixer.deviceName()), "Sonabar Test Card");
    EXPECT_EQ(m.strips.name[0], "Master");
    EXPECT_EQ(m.strips.name[0].left(3).toUpper(), "MAS") << "the master icon";
    EXPECT_EQ(m.mixer.sourceCount(), 4) << "Line Out has no level, Capture no playback: neither is a line";
    // Sources in the mixer's own order, which amixer lists too.
    QStringList order;
    for (const QString& l : m.card.amixer({"scontrols"}).split('\n'))
        for (const char* source : {"'PCM'", "'CD'", "'Line'", "'Mic'"})
            if (l.contains(QLatin1String(source)))
                order << l.section('\'', 1, 1);
    ASSERT_EQ(order.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.strips.name[static_cast<std::size_t>(i + 1)], order[i]);

    struct Case
    {
        const char* name;
        LineKind kind;
        std::int32_t channels;
        long maximum;
    };
    for (const Case& c : {Case{"Master", LineKind::Master, 2, 31}, Case{"PCM", LineKind::CardSource, 2, 255},
                          Case{"CD", LineKind::CardSource, 2, 31}, Case{"Line", LineKind::CardSource, 2, 31},
                          Case{"Mic", LineKind::CardSource, 1, 31}}) {
        const int r = m.rowOf(QString::fromLatin1(c.name));
        ASSERT_GE(r, 0) << c.name;
        EXPECT_TRUE(m.strips.slider[static_cast<std::size_t>(r)]) << c.name;
        EXPECT_EQ(m.row(r).Channels, c.channels) << c.name;
        EXPECT_EQ(m.row(r).Volume, position(m.card.levels(QString::fromLatin1(c.name)).at(0), c.maximum))
            << c.name;
        EXPECT_EQ(m.row(r).MuteValue, m.card.switches(QString::fromLatin1(c.name)).at(0) ? 0 : 1) << c.name;
        EXPECT_NE(m.row(r).VolumeControlID, 0) << c.name;
        EXPECT_NE(m.row(r).MuteControlID, 0) << c.name;
        const MixerLine line = m.lineOf(r);
        EXPECT_EQ(line.kind, c.kind) << c.name;
        EXPECT_EQ(line.name, c.name);
        EXPECT_NE(line.id, 0u) << c.name;
    }

    EXPECT_TRUE(m.mixer.trebBassAvailable());
    EXPECT_EQ(m.strips.name[static_cast<std::size_t>(m.trebleRow())], "Treble");
    EXPECT_TRUE(m.strips.slider[static_cast<std::size_t>(m.trebleRow())]);
    EXPECT_TRUE(m.strips.slider[static_cast<std::size_t>(m.bassRow())]);
    EXPECT_EQ(m.row(m.trebleRow()).Volume, position(m.card.levels("Treble").at(0), 15));
    EXPECT_EQ(m.row(m.bassRow()).Volume, position(m.card.levels("Bass").at(0), 15));

    EXPECT_TRUE(m.strips.onOff) << "3D Control is the on/off control";
    EXPECT_NE(m.row(0).OnOffControlID, 0);
    EXPECT_EQ(m.row(0).OnOffValue, m.card.switches("3D Control - Switch").at(0) ? 1 : 0);

    ASSERT_EQ(m.card.switches("Line Out").size(), 1u) << "the card has a line without a level";
    for (int i = 0; i < MixerDevice::kStrips; ++i)
        EXPECT_NE(m.strips.name[static_cast<std::size_t>(i)], "Line Out")
            << "the line without a level has no strip";
}

TEST(AlsaMixer, WritesReachTheCardAsAmixerSeesThem)
{
    OnCard m;
    const int line = m.rowOf("Line");
    const int mic = m.rowOf("Mic");
    m.send(m.row(0).VolumeControlID, {kTop, 0});
    m.backend.setMute(static_cast<std::uint32_t>(m.row(0).MuteControlID), true);
    m.backend.setMute(static_cast<std::uint32_t>(m.row(line).MuteControlID), false);
    m.send(m.row(mic).VolumeControlID, {32768});
    m.send(m.row(m.bassRow()).VolumeControlID, {kTop, kTop});
    m.backend.setSwitch(static_cast<std::uint32_t>(m.row(0).OnOffControlID), true);

    EXPECT_EQ(m.card.levels("Master"), (std::vector<long>{31, 0}));
    EXPECT_EQ(m.card.switches("Master"), (std::vector<bool>{false, false})) << "mute 1 turns the switch off";
    EXPECT_EQ(m.card.switches("Line"), (std::vector<bool>{true, true}));
    EXPECT_EQ(m.card.levels("Mic"), (std::vector<long>{16}))
        << "32768 of 65535 is 15.5002 of 31 steps: the nearest is 16";
    EXPECT_EQ(m.card.levels("Bass"), (std::vector<long>{15, 15}));
    EXPECT_EQ(m.card.switches("3D Control - Switch"), (std::vector<bool>{true}));
}

TEST(AlsaMixer, AmixerChangesShowInTheNextRead)
{
    OnCard m;
    EXPECT_TRUE(m.backend.reportsChanges()) << "so the window need not poll it";
    const std::vector<std::uint32_t> ids = m.mixer.discovery().lineIds;
    const int cd = m.rowOf("CD");
    for (const QStringList& args :
         {QStringList{"sset", "Master", "5,9"}, QStringList{"sset", "CD", "mute"},
          QStringList{"sset", "3D Control - Switch", "on"}, QStringList{"sset", "Treble", "0"}}) {
        ASSERT_FALSE(m.card.amixer(args).isEmpty()) << args.join(' ').toStdString();
        ASSERT_TRUE(m.waitForChange()) << args.join(' ').toStdString();
    }
    m.pass();
    EXPECT_EQ(m.row(0).Volume, position(9, 31)) << "the louder channel";
    EXPECT_EQ(m.row(cd).MuteValue, 1);
    EXPECT_EQ(m.row(0).OnOffValue, 1);
    EXPECT_EQ(m.row(m.trebleRow()).Volume, kTop);
    EXPECT_EQ(m.mixer.discovery().lineIds, ids) << "line ids stay the same";
}

TEST(AlsaMixer, RefreshWriteBackSettlesAfterOneRound)
{
    OnCard m;
    // The window's sliders after the first pass, then the user drags the master to a position
    // that falls between two of the card's 32 steps.
    std::array<std::int32_t, MixerDevice::kStrips> slider{};
    const int rows = m.mixer.sourceCount() + 3;
    for (int i = 0; i < rows; ++i)
        slider[static_cast<std::size_t>(i)] = m.row(i).Volume;
    slider[0] = 40000;
    m.send(m.row(0).VolumeControlID, {kTop - 40000, kTop - 40000});

    std::vector<int> writesPerTick;
    std::vector<long> masterPerTick;
    for (int tick = 0; tick < 10; ++tick) {
        QTest::qWait(20);
        m.pass();
        int writes = 0;
        // As the refresh does: a position read that differs moves the slider, whose change writes it back.
        for (int i = 0; i < rows; ++i) {
            const ChannelRecord& r = m.row(i);
            auto& s = slider[static_cast<std::size_t>(i)];
            if (r.VolumeControlID == 0 || r.Volume == s)
                continue;
            s = r.Volume;
            const auto v = static_cast<std::uint32_t>(kTop - s);
            m.send(r.VolumeControlID,
                   r.Channels == 2 ? std::vector<std::uint32_t>{v, v} : std::vector<std::uint32_t>{v});
            ++writes;
        }
        writesPerTick.push_back(writes);
        masterPerTick.push_back(m.card.levels("Master").at(0));
    }
    EXPECT_EQ(writesPerTick.front(), 1) << "the dragged position snaps to the card's step once";
    EXPECT_EQ(std::vector<int>(writesPerTick.begin() + 1, writesPerTick.end()), std::vector<int>(9, 0));
    EXPECT_EQ(masterPerTick, std::vector<long>(10, 12)) << "25535 of 65535 is step 12 of 31, and stays there";
}

TEST(AlsaMixer, VanishedCardKeepsAnsweringWithoutWriting)
{
    OnCard m;
    const ChannelRecord before = m.row(0);
    m.card.unplug();
    ASSERT_TRUE(m.waitForChange());
    EXPECT_FALSE(m.backend.isConnected());
    m.pass();
    EXPECT_EQ(m.row(0), before) << "reads keep the last values";
    EXPECT_FALSE(m.backend.setChannels(static_cast<std::uint32_t>(before.VolumeControlID), {0}));
    QTest::qWait(50); // the notifiers go away on the event loop
}

TEST(AlsaMixer, TheCardsCaptureLevelAndSwitchAreTheInput)
{
    OnCard m;
    // "  Front Left: Capture 10 [32%] [on]", per channel.
    const auto capture = [&] {
        static const QRegularExpression line(
            QStringLiteral(R"(:\s+Capture\s+(\d+)\s+\[\d+%\]\s+\[(on|off)\])"));
        QStringList seen;
        for (const auto& match :
             line.globalMatch(m.card.amixer({QStringLiteral("sget"), QStringLiteral("Capture")})))
            seen << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        return seen;
    };
    const Discovery& d = m.mixer.discovery();
    ASSERT_TRUE(d.hasInput);
    EXPECT_EQ(d.inputView.name, "Capture");
    EXPECT_EQ(d.input.Volume, position(10, 31));
    EXPECT_EQ(d.input.MuteValue, 0);
    for (int i = 1; i <= m.mixer.sourceCount(); ++i)
        EXPECT_NE(m.strips.name[static_cast<std::size_t>(i)], QStringLiteral("Capture")) << "no source strip";

    m.mixer.WriteInputMute(true);
    m.mixer.WriteInputVolume(0);
    EXPECT_EQ(capture(), (QStringList{"31 off", "31 off"}));
    EXPECT_EQ(m.card.levels("Master"), (std::vector<long>{20, 20})) << "the master was written";

    m.card.amixer(
        {QStringLiteral("sset"), QStringLiteral("Capture"), QStringLiteral("5"), QStringLiteral("cap")});
    ASSERT_TRUE(m.waitForChange());
    m.pass();
    EXPECT_EQ(m.mixer.discovery().input.Volume, position(5, 31));
    EXPECT_EQ(m.mixer.discovery().input.MuteValue, 0);
}

// CTRL+V on a card that reports its own changes: nothing outside changes the card, and the refresh
// that polling would have made still shows the tone strips the other way up, writing nothing.
TEST(AlsaMixer, ReversedToneLogicShowsWithoutAChangeOfTheCard)
{
    AlsaCard card;
    ASSERT_FALSE(card.amixer({"sset", "Treble", "20%"}).isEmpty());
    AlsaMixer backend{AlsaCard::device()};
    ASSERT_TRUE(backend.reportsChanges());
    MixerDevice mixer{&backend};
    ASSERT_TRUE(mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps());
    QTemporaryDir dir;
    AppState state;
    state.mixer = &mixer;
    state.settings.ShowTrebBass = true;
    state.folders =
        DataFolder({dir.path(), dir.path() + "/user", dir.path() + "/legacy.ini", dir.path() + "/share"});
    MixerSession session(state);
    mixer.DiscoverChannels({state.settings.ReverseTrebBassLogic, state.settings.ShowTrebBass});
    session.start();
    const int treble = mixer.sourceCount() + 1;
    const std::vector<long> levels = card.levels("Treble");
    const int before = session.stripState(treble).level;
    session.run(Command::ReverseLogicTrebBass);
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.stripState(treble).level == kTop - before; }, 2000))
        << "the treble strip stays at " << session.stripState(treble).level << " from " << before;
    EXPECT_EQ(card.levels("Treble"), levels);
}
