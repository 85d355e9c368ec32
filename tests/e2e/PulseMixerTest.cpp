#include "mixer/PulseMixer.h"
#include "PulseServer.h"
#include "RecordingStrips.h"
#include "WaitUntil.h"
#include "mixer/BackendChoice.h"
#include "mixer/MixerChangeSignal.h"
#include "mixer/MixerDevice.h"
#include "mixer/PulseVolume.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PulseMixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PulseServer::available())
            GTEST_SKIP() << "pulseaudio is not installed";
        ASSERT_TRUE(server.start()) << server.log().toStdString();
        ASSERT_TRUE(server.addStream(QStringLiteral("Wave")));
        ASSERT_TRUE(server.addStream(QStringLiteral("Music")));
        open();
    }

    void open()
    {
        mixer.reset();
        backend = std::make_unique<PulseMixer>();
        mixer = std::make_unique<MixerDevice>(backend.get());
        strips = RecordingStrips{};
        ASSERT_TRUE(mixer->CheckMixerDevices());
        ASSERT_TRUE(mixer->OpenMixerDevice());
        ASSERT_TRUE(mixer->ReadDeviceCaps());
        pass();
        QCoreApplication::processEvents(); // the "changed" of the first connect
    }

    void pass() { strips.take(mixer->DiscoverChannels({})); }
    const ChannelRecord& row(int i) const { return mixer->row(static_cast<std::size_t>(i)); }

    bool send(std::int32_t id, std::vector<std::uint32_t> values)
    {
        return backend->setChannels(static_cast<std::uint32_t>(id), values);
    }
    // The back end's master and its sources, as it reports them now.
    std::size_t sourcesNow()
    {
        const auto s = backend->snapshot();
        return s && !s->lines.empty() ? s->lines.size() - 1 : 0;
    }
    bool masterNow()
    {
        const auto s = backend->snapshot();
        return s && s->find(LineKind::Master);
    }

    // The server's own view of the demo sink or of a stream by application name.
    QJsonObject serverLine(const QString& stream = {}) const
    {
        const bool sink = stream.isEmpty();
        for (const auto& v : server.list(sink ? QStringLiteral("sinks") : QStringLiteral("sink-inputs"))) {
            const QJsonObject o = v.toObject();
            if (sink ? o[QStringLiteral("name")] == QStringLiteral("demo")
                     : o[QStringLiteral("properties")][QStringLiteral("application.name")] == stream)
                return o;
        }
        return {};
    }
    static std::vector<int> channelValues(const QJsonObject& line)
    {
        const QJsonObject volume = line[QStringLiteral("volume")].toObject();
        return {volume[QStringLiteral("front-left")][QStringLiteral("value")].toInt(-1),
                volume[QStringLiteral("front-right")][QStringLiteral("value")].toInt(-1)};
    }

    PulseServer server;
    std::unique_ptr<PulseMixer> backend;
    std::unique_ptr<MixerDevice> mixer;
    RecordingStrips strips;
};

} // namespace

TEST_F(PulseMixerTest, DiscoveryFindsTheDefaultSinkAndItsStreams)
{
    EXPECT_EQ(QString::fromStdString(mixer->deviceName()), "Demo Speakers");
    ASSERT_EQ(mixer->sourceCount(), 2);
    EXPECT_EQ(strips.name[0], "Demo Speakers");
    EXPECT_EQ(strips.name[1], "Wave");
    EXPECT_EQ(strips.name[2], "Music");
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(row(i).Channels, 2) << i;
        EXPECT_EQ(row(i).Volume, 0) << i;
        EXPECT_NE(row(i).VolumeControlID, 0) << i;
        EXPECT_NE(row(i).MuteControlID, 0) << i;
        EXPECT_TRUE(strips.slider[i]) << i;
    }
    EXPECT_EQ(row(3).VolumeControlID, 0) << "no treble";
    EXPECT_EQ(row(4).VolumeControlID, 0) << "no bass";
    EXPECT_EQ(row(0).OnOffControlID, 0);
}

TEST_F(PulseMixerTest, WritesReachTheServerAndShowInTheNextRead)
{
    ASSERT_TRUE(send(row(0).VolumeControlID, {40000, 20000}));
    ASSERT_TRUE(send(row(2).VolumeControlID, {50000}));
    ASSERT_TRUE(backend->setMute(static_cast<std::uint32_t>(row(0).MuteControlID), true));
    pass();
    EXPECT_EQ(row(0).Volume, 65535 - 40000) << "shown before the server answers";
    EXPECT_EQ(row(2).Volume, 65535 - 50000);
    EXPECT_EQ(row(0).MuteValue, 1);
    EXPECT_EQ(row(1).Volume, 0) << "the other stream keeps its level";

    const std::vector<int> sink{static_cast<int>(PulseVolume::toPulse(40000)),
                                static_cast<int>(PulseVolume::toPulse(20000))};
    const int music = static_cast<int>(PulseVolume::toPulse(50000));
    EXPECT_TRUE(waitUntil([&] { return channelValues(serverLine()) == sink; }));
    EXPECT_TRUE(waitUntil([&] {
        return channelValues(serverLine(QStringLiteral("Music"))) == std::vector{music, music};
    }));
    EXPECT_TRUE(waitUntil([&] { return serverLine()[QStringLiteral("mute")].toBool(); }));
    EXPECT_EQ(channelValues(serverLine(QStringLiteral("Wave"))), (std::vector{0x10000, 0x10000}));

    // Once the server's own reports are in, the reads still show what was written.
    QThread::msleep(100);
    QCoreApplication::processEvents();
    pass();
    EXPECT_EQ(row(0).Volume, 65535 - 40000);
    EXPECT_EQ(row(2).Volume, 65535 - 50000);
}

TEST_F(PulseMixerTest, OutsideChangesShowInTheNextReadAndPostChanged)
{
    MixerChangeSignal changes(*backend);
    QSignalSpy spy(&changes, &MixerChangeSignal::changed);
    const QString wave = QString::number(serverLine(QStringLiteral("Wave"))[QStringLiteral("index")].toInt());
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")});
    server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("demo"), QStringLiteral("1")});
    server.pactl({QStringLiteral("set-sink-input-volume"), wave, QStringLiteral("25%")});
    EXPECT_TRUE(waitUntil([&] {
        pass();
        return row(0).Volume == 65535 - 32768 && row(0).MuteValue == 1 && row(1).Volume == 65535 - 16384;
    })) << row(0).Volume
        << " " << row(0).MuteValue << " " << row(1).Volume;
    EXPECT_TRUE(waitUntil([&] { return spy.count() > 0; }));

    ASSERT_TRUE(server.addStream(QStringLiteral("Late")));
    EXPECT_TRUE(waitUntil([&] {
        pass();
        return mixer->sourceCount() == 3;
    }));
    EXPECT_EQ(mixer->discovery().lineIds.size(), 4u);
}

TEST_F(PulseMixerTest, AWriteAfterTheStreamsChangedReachesTheSameStreamOrNothing)
{
    const std::int32_t wave = row(1).VolumeControlID;
    const std::int32_t music = row(2).VolumeControlID;
    server.endStream(QStringLiteral("Wave"));
    ASSERT_TRUE(waitUntil([&] { return sourcesNow() == 1; }));

    EXPECT_FALSE(send(wave, {1000}));
    EXPECT_TRUE(send(music, {1000}));
    EXPECT_TRUE(waitUntil([&] {
        return channelValues(serverLine(QStringLiteral("Music"))) == std::vector{1000, 1000};
    }));
    EXPECT_EQ(channelValues(serverLine()), (std::vector{0x10000, 0x10000}));
    pass();
    EXPECT_EQ(row(1).VolumeControlID, music);
    EXPECT_EQ(row(1).Volume, 65535 - 1000);
}

TEST_F(PulseMixerTest, AServerThatGoesAwayKeepsTheLastValuesDropsWritesAndComesBack)
{
    ASSERT_TRUE(send(row(0).VolumeControlID, {30000}));
    pass();
    const std::vector<ChannelRecord> before = mixer->discovery().table;
    MixerChangeSignal changes(*backend);
    QSignalSpy spy(&changes, &MixerChangeSignal::changed);
    EXPECT_TRUE(backend->reportsChanges());
    EXPECT_EQ(backend->connectionCount(), 1u);

    server.stop();
    // Writing the level it already has tells when the back end has noticed, without changing anything.
    ASSERT_TRUE(waitUntil([&] { return !send(row(0).VolumeControlID, {30000}); }));
    EXPECT_FALSE(send(row(0).VolumeControlID, {1000}));
    QElapsedTimer clock;
    clock.start();
    pass();
    EXPECT_LT(clock.elapsed(), 1000) << "a read must not wait for the server";
    EXPECT_EQ(mixer->discovery().table, before);
    EXPECT_EQ(mixer->sourceCount(), 2);

    ASSERT_TRUE(server.restart()) << server.log().toStdString();
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("25%")});
    EXPECT_TRUE(waitUntil(
        [&] {
            pass();
            return mixer->sourceCount() == 0 && row(0).Volume == 65535 - 16384;
        },
        5000))
        << "the streams ended with the old server";
    EXPECT_TRUE(waitUntil([&] { return spy.count() > 0; }));
    EXPECT_EQ(backend->connectionCount(), 2u) << "the window builds its strips anew on a new connection";
    EXPECT_TRUE(send(row(0).VolumeControlID, {20000}));
    EXPECT_TRUE(waitUntil([&] { return channelValues(serverLine())[0] == 20000; }));
}

TEST_F(PulseMixerTest, ASinkThatGoesAndComesBackIsSurvived)
{
    server.pactl({QStringLiteral("unload-module"), QStringLiteral("module-null-sink")});
    ASSERT_TRUE(waitUntil([&] { return !masterNow(); }));
    const std::vector<ChannelRecord> before = mixer->discovery().table;
    pass();
    EXPECT_EQ(mixer->discovery().table, before) << "without speakers a later pass keeps the table";

    open();
    EXPECT_EQ(mixer->sourceCount(), 0);
    EXPECT_FALSE(strips.slider[0]);

    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=again"),
                  QStringLiteral("sink_properties=device.description=Again")});
    EXPECT_TRUE(waitUntil([&] {
        pass();
        return mixer->discovery().lineIds.size() == 1 && row(0).VolumeControlID != 0;
    }));
}

TEST(PulseMixerWithoutServer, CountsNoDeviceThenConnectsWhenAServerAppears)
{
    if (!PulseServer::available())
        GTEST_SKIP() << "pulseaudio is not installed";
    PulseServer server; // not started yet: nothing listens on its socket
    qputenv("PULSE_SERVER", server.serverAddress().toLocal8Bit()); // put back by ~PulseServer
    PulseMixer backend;
    EXPECT_FALSE(backend.hasDevice());
    EXPECT_FALSE(backend.open());
    std::unique_ptr<MixerBackend> fallback = createMixerBackend();
    EXPECT_FALSE(fallback->hasDevice());

    ASSERT_TRUE(server.start()) << server.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return backend.hasDevice(); }, 5000));
    std::unique_ptr<MixerBackend> chosen = createMixerBackend();
    EXPECT_NE(dynamic_cast<PulseMixer*>(chosen.get()), nullptr);
}

// A server that is stopped, overloaded or still starting accepts the connection and says nothing.
TEST(PulseMixerSilentServer, AServerThatDoesNotAnswerYetIsChosenAndItsLinesComeWhenItAnswers)
{
    if (!PulseServer::available())
        GTEST_SKIP() << "pulseaudio is not installed";
    PulseServer server;
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    ASSERT_TRUE(server.addStream(QStringLiteral("Wave")));
    ASSERT_TRUE(server.pause());

    std::unique_ptr<MixerBackend> chosen(createMixerBackend());
    auto* pulse = dynamic_cast<PulseMixer*>(chosen.get());
    ASSERT_NE(pulse, nullptr) << "the choice stays with the server";
    MixerDevice mixer(pulse);
    RecordingStrips strips;
    ASSERT_TRUE(mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps());
    EXPECT_EQ(mixer.deviceName(), "PulseAudio") << "nothing has told its name yet";
    strips.take(mixer.DiscoverChannels({}));
    EXPECT_FALSE(strips.slider[0]) << "no speakers yet: the master strip is disabled";
    EXPECT_EQ(mixer.sourceCount(), 0);

    MixerChangeSignal changes(*pulse);
    QSignalSpy spy(&changes, &MixerChangeSignal::changed);
    ASSERT_TRUE(server.resume());
    ASSERT_TRUE(waitUntil([&] { return spy.count() > 0; }, 5000)) << "no change reported";
    // As after a reconnect: the set of lines changed, so the strips are discovered anew from their
    // first-pass state.
    mixer.forgetLines();
    strips.take(mixer.DiscoverChannels({}));
    EXPECT_TRUE(strips.slider[0]);
    EXPECT_EQ(strips.name[0], "Demo Speakers");
    ASSERT_EQ(mixer.sourceCount(), 1);
    EXPECT_EQ(strips.name[1], "Wave");
}
