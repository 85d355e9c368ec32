// The microphone and each program on a real sound server, PulseAudio and PipeWire (through
// pipewire-pulse): the real window over the PulseAudio back end with a null source as the microphone,
// parecord as the program that records, two outputs, and pactl to see what reached the server.
#include "ChildProcess.h"
#include "FrmMxrProbe.h"
#include "PipeWireServer.h"
#include "PulseServer.h"
#include "ShowActive.h"
#include "WaitUntil.h"
#include "app/RemoteControl.h"
#include "core/AppState.h"
#include "mixer/MixerDevice.h"
#include "mixer/PulseMixer.h"
#include "resources/Pictures.h"
#include "session/MicrophoneControl.h"
#include "session/OutputCommands.h"
#include "tray/TrayIcon.h"
#include "window/MixerStrip.h"

#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 10000;

enum class ServerKind
{
    PulseAudio,
    PipeWire
};

class MicrophoneE2E : public ::testing::TestWithParam<ServerKind>
{
protected:
    void SetUp() override
    {
        if (pipeWire() ? !PipeWireServer::available() : !PulseServer::available())
            GTEST_SKIP() << (pipeWire() ? "pipewire, wireplumber or pipewire-pulse is not installed"
                                        : "pulseaudio is not installed");
        if (pipeWire())
            server = std::make_unique<PipeWireServer>();
        else
            server = std::make_unique<PulseServer>();
        ASSERT_TRUE(server->start()) << server->log().toStdString();
        for (const char* name : {"Wave", "Wave", "Music"})
            ASSERT_TRUE(server->addStream(QString::fromLatin1(name)));
        ASSERT_TRUE(load({"module-null-sink", "sink_name=second",
                          "sink_properties='device.description=\"Second Output\"'"}));
        ASSERT_TRUE(loadSource(QStringLiteral("mic"), QStringLiteral("Desk Microphone")));
        ASSERT_TRUE(setDefaultSource(QStringLiteral("mic")));

        backend = std::make_unique<PulseMixer>();
        mixer = std::make_unique<MixerDevice>(backend.get());
        ASSERT_TRUE(mixer->CheckMixerDevices() && mixer->OpenMixerDevice() && mixer->ReadDeviceCaps());
        state.mixer = mixer.get();
        state.outputs = backend.get();
        state.folders =
            DataFolder({dir.path(), dir.filePath(QStringLiteral("user")), dir.filePath("legacy.ini")});
        state.ConfigPath = state.folders.configPath();
        state.ExtraConfigPath = state.folders.extraConfigPath();
        mixer->DiscoverChannels({});
        session = std::make_unique<MixerSession>(state);
        session->setLaunchRoot(dir.filePath(QStringLiteral("root")));
        window = std::make_unique<FrmMxr>(*session);
        ASSERT_TRUE(showActive(*window));
        window->FirstActivation();
        ASSERT_TRUE(waitUntil([&] { return mic().present() && session->sourceCount() == 3; }, kWaitMs));
    }

    bool pipeWire() const { return GetParam() == ServerKind::PipeWire; }
    // A silent input: pipewire-pulse has no null source, a null sink made a source stands for one.
    bool loadSource(const QString& name, const QString& description)
    {
        if (pipeWire())
            return load({"module-null-sink", "sink_name=" + name,
                         "sink_properties='media.class=Audio/Source/Virtual device.description=\"" +
                             description + "\"'"});
        return load({"module-null-source", "source_name=" + name, "description=\"" + description + "\""});
    }
    bool setDefaultSource(const QString& name)
    {
        server->pactl({QStringLiteral("set-default-source"), name});
        return server->pactl({QStringLiteral("get-default-source")}).trimmed() == name;
    }
    bool load(const QStringList& module)
    {
        return !server->pactl(QStringList{"load-module"} + module).isEmpty();
    }
    MicrophoneControl& mic() { return session->microphone(); }
    QAction* muteMicrophone() const { return window->action(Command::MuteMicrophone); }
    QJsonObject serverSource(const QString& name) const
    {
        for (const auto& v : server->list(QStringLiteral("sources")))
            if (v[QStringLiteral("name")] == name)
                return v.toObject();
        return {};
    }
    bool sourceMuted(const QString& name) const
    {
        return serverSource(name)[QStringLiteral("mute")].toBool();
    }
    QJsonObject stream(const QString& application, int nth = 0) const
    {
        for (const auto& v : server->list(QStringLiteral("sink-inputs")))
            if (v[QStringLiteral("properties")][QStringLiteral("application.name")] == application &&
                nth-- == 0)
                return v.toObject();
        return {};
    }
    int percentOf(const QJsonObject& line) const
    {
        const QJsonObject volume = line[QStringLiteral("volume")].toObject();
        return volume.begin()->toObject()[QStringLiteral("value_percent")].toString().chopped(1).toInt();
    }
    int sinkIndex(const QString& name) const
    {
        for (const auto& s : server->list(QStringLiteral("sinks")))
            if (s[QStringLiteral("name")] == name)
                return s[QStringLiteral("index")].toInt();
        return -1;
    }
    QImage trayPictureNow() const { return window->windowIcon().pixmap(32, 32).toImage(); }
    bool startRecorder()
    {
        return recorder.start({QStringLiteral("parecord"), QStringLiteral("--device=mic"),
                               QStringLiteral("--client-name=Recorder"), QStringLiteral("/dev/null")},
                              server->environment(), dir.filePath(QStringLiteral("parecord.log")));
    }

    std::unique_ptr<PulseServer> server;
    ChildProcess recorder;
    QTemporaryDir dir;
    std::unique_ptr<PulseMixer> backend;
    std::unique_ptr<MixerDevice> mixer;
    AppState state;
    std::unique_ptr<MixerSession> session;
    std::unique_ptr<FrmMxr> window;
};

} // namespace

TEST_P(MicrophoneE2E, TheInputFollowsTheDefaultSourceAndItsMenuItemAndKeyMuteIt)
{
    EXPECT_EQ(mic().state().name, QStringLiteral("Desk Microphone"));
    ASSERT_TRUE(muteMicrophone()->isVisible());
    EXPECT_FALSE(muteMicrophone()->isChecked());
    EXPECT_FALSE(sourceMuted(QStringLiteral("mic"))) << "starting wrote the input";

    muteMicrophone()->trigger();
    EXPECT_TRUE(waitUntil([&] { return sourceMuted(QStringLiteral("mic")); }, kWaitMs)) << "pactl";
    EXPECT_TRUE(muteMicrophone()->isChecked());

    // Another default input, as when a headset is plugged in: the line follows, the key mutes it alone.
    ASSERT_TRUE(loadSource(QStringLiteral("headset"), QStringLiteral("Headset Mic")));
    ASSERT_TRUE(setDefaultSource(QStringLiteral("headset")));
    ASSERT_TRUE(waitUntil([&] { return mic().state().name == QStringLiteral("Headset Mic"); }, kWaitMs));
    EXPECT_FALSE(muteMicrophone()->isChecked());
    QTest::keyClick(probe(*window).SldrVol(0), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return sourceMuted(QStringLiteral("headset")); }, kWaitMs)) << "pactl";
    EXPECT_TRUE(waitUntil([&] { return muteMicrophone()->isChecked(); }, kWaitMs));
    EXPECT_TRUE(sourceMuted(QStringLiteral("mic"))) << "the other input was written";

    // An output's monitor is no microphone: no line, no item.
    ASSERT_TRUE(setDefaultSource(QStringLiteral("demo.monitor")));
    EXPECT_TRUE(waitUntil([&] { return !mic().present() && !muteMicrophone()->isVisible(); }, kWaitMs));
}

TEST_P(MicrophoneE2E, TheTrayCarriesTheMarkOnlyWhileAProgramRecordsRedWhenMuted)
{
    window->app().settings.ShowToolTips = true;
    const QImage plain = trayPicture(false).pixmap(32, 32).toImage();
    EXPECT_EQ(trayPictureNow(), plain);
    muteMicrophone()->trigger(); // nothing records: nothing changes
    // Until the server shows it: pipewire-pulse drops a mute that follows another before it took effect.
    ASSERT_TRUE(waitUntil([&] { return mic().muted() && sourceMuted(QStringLiteral("mic")); }, kWaitMs));
    EXPECT_EQ(trayPictureNow(), plain);
    muteMicrophone()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !mic().muted(); }, kWaitMs));

    ASSERT_TRUE(startRecorder());
    ASSERT_TRUE(waitUntil([&] { return mic().recording(); }, kWaitMs)) << recorder.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return trayPictureNow() != plain; }, kWaitMs));
    const QImage live = trayPictureNow();
    EXPECT_TRUE(window->tray()->tip().contains(QStringLiteral("Microphone in use")))
        << window->tray()->tip().toStdString();

    muteMicrophone()->trigger();
    ASSERT_TRUE(waitUntil([&] { return sourceMuted(QStringLiteral("mic")); }, kWaitMs));
    EXPECT_TRUE(waitUntil([&] { return trayPictureNow() != live && trayPictureNow() != plain; }, kWaitMs));
    const QImage muted = trayPictureNow();
    bool red = false;
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            red = red || muted.pixelColor(x, y) == QColor(230, 0, 0);
    EXPECT_TRUE(red) << "the mark is red while the input is muted";
    EXPECT_TRUE(window->tray()->tip().contains(QStringLiteral("Microphone muted")));

    recorder.end();
    EXPECT_TRUE(waitUntil([&] { return trayPictureNow() == plain; }, kWaitMs));
}

TEST_P(MicrophoneE2E, OneProgramsStreamsByNameAndAnUnknownNameListsThePlayingOnes)
{
    const auto apply = [&](const std::optional<RemoteCommand>& c) {
        return applyRemoteCommand(*session, *c);
    };
    const int music = percentOf(stream(QStringLiteral("Music")));
    EXPECT_TRUE(apply(RemoteCommand::programVolume(QStringLiteral("wave"), QStringLiteral("40"))).ok);
    EXPECT_TRUE(waitUntil(
        [&] {
            return percentOf(stream(QStringLiteral("Wave"), 0)) == 40 &&
                   percentOf(stream(QStringLiteral("Wave"), 1)) == 40;
        },
        kWaitMs));
    EXPECT_EQ(percentOf(stream(QStringLiteral("Music"))), music) << "another program was written";

    EXPECT_TRUE(apply(RemoteCommand::programMute(QStringLiteral("MUSIC"), QStringLiteral("on"))).ok);
    EXPECT_TRUE(
        waitUntil([&] { return stream(QStringLiteral("Music"))[QStringLiteral("mute")].toBool(); }, kWaitMs));
    EXPECT_FALSE(stream(QStringLiteral("Wave"))[QStringLiteral("mute")].toBool());

    const SingleInstance::Answer unknown =
        apply(RemoteCommand::programVolume(QStringLiteral("Nothing"), QStringLiteral("40")));
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.message.contains(QStringLiteral("Wave")) &&
                unknown.message.contains(QStringLiteral("Music")))
        << unknown.message.toStdString();

    EXPECT_TRUE(apply(RemoteCommand::micVolume(QStringLiteral("30"))).ok);
    EXPECT_TRUE(waitUntil([&] { return percentOf(serverSource(QStringLiteral("mic"))) == 30; }, kWaitMs));
    EXPECT_TRUE(apply(RemoteCommand::micMute(QStringLiteral("toggle"))).ok);
    EXPECT_TRUE(waitUntil([&] { return sourceMuted(QStringLiteral("mic")); }, kWaitMs));
}

TEST_P(MicrophoneE2E, AStreamMovesAloneFromItsIconsMenuAndFromTheCommandLine)
{
    const int demo = sinkIndex(QStringLiteral("demo")), second = sinkIndex(QStringLiteral("second"));
    int strip = 0;
    for (int i = 1; i <= session->sourceCount(); ++i)
        if (session->lineName(i) == QStringLiteral("Music"))
            strip = i;
    ASSERT_GT(strip, 0);
    QTest::mouseClick(probe(*window).ImgIcon(strip), Qt::RightButton);
    QMenu* playOn = window->playOnMenu();
    ASSERT_TRUE(playOn);
    QStringList items;
    for (QAction* a : playOn->actions())
        if (!a->isSeparator())
            items << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(items, (QStringList{"Demo Speakers *", "Second Output"}));
    playOn->findChild<QAction*>(QStringLiteral("MnuPlayOn:second"))->trigger();
    EXPECT_TRUE(waitUntil(
        [&] { return stream(QStringLiteral("Music"))[QStringLiteral("sink")].toInt() == second; }, kWaitMs));
    EXPECT_EQ(stream(QStringLiteral("Wave"), 0)[QStringLiteral("sink")].toInt(), demo);
    EXPECT_EQ(stream(QStringLiteral("Wave"), 1)[QStringLiteral("sink")].toInt(), demo);
    EXPECT_EQ(server->pactl({"get-default-sink"}).trimmed(), QStringLiteral("demo"));

    // Back by name, the output by its description.
    EXPECT_TRUE(applyRemoteCommand(
                    *session, *RemoteCommand::move(QStringLiteral("music"), QStringLiteral("Demo Speakers")))
                    .ok);
    EXPECT_TRUE(waitUntil(
        [&] { return stream(QStringLiteral("Music"))[QStringLiteral("sink")].toInt() == demo; }, kWaitMs));
    EXPECT_FALSE(
        applyRemoteCommand(*session, *RemoteCommand::move(QStringLiteral("music"), QStringLiteral("Nowhere")))
            .ok);

    // The menu key on the selected stream's strip opens the same menu.
    ASSERT_TRUE(waitUntil([&] { return session->sourceCount() == 3; }, kWaitMs));
    if (window->playOnMenu())
        window->playOnMenu()->close();
    ASSERT_TRUE(waitUntil([&] { return window->playOnMenu() == nullptr; }));
    ASSERT_TRUE(showActive(*window));
    probe(*window).SldrVol(1)->setFocus();
    ASSERT_TRUE(waitUntil([&] { return window->app().settings.SelectedSlider == 1; }));
    QTest::keyClick(probe(*window).SldrVol(1), Qt::Key_Menu);
    ASSERT_TRUE(waitUntil([&] { return window->playOnMenu() != nullptr; }));
    EXPECT_TRUE(window->playOnMenu()->findChild<QAction*>(QStringLiteral("MnuPlayOn:second")));
}

TEST_P(MicrophoneE2E, NextOutputCyclesTheDefaultInTheMenusOrderAndTellsTheNewOne)
{
    ASSERT_TRUE(waitUntil([&] { return session->outputCommands().hasChoice(); }, kWaitMs));
    QSignalSpy told(&session->outputCommands(), &OutputCommands::levelShown);
    for (const char* expected : {"second", "demo", "second"}) {
        // Once the mixer shows the last choice, so that the next one goes on from it.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const OutputDevice& d : session->outputCommands().outputs())
                    if (d.isDefault)
                        return d.name != expected;
                return false;
            },
            kWaitMs));
        const qsizetype before = told.size();
        QTest::keyClick(probe(*window).SldrVol(0), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(
            waitUntil([&] { return server->pactl({"get-default-sink"}).trimmed() == expected; }, kWaitMs))
            << expected;
        EXPECT_TRUE(waitUntil([&] { return told.size() == before + 1; }, kWaitMs)) << expected;
        EXPECT_EQ(session->stripState(0).name, QString::fromLatin1(expected) == QStringLiteral("demo")
                                                   ? "Demo Speakers"
                                                   : "Second Output");
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, MicrophoneE2E,
                         ::testing::Values(ServerKind::PulseAudio, ServerKind::PipeWire),
                         [](const ::testing::TestParamInfo<ServerKind>& info) {
                             return info.param == ServerKind::PipeWire ? "PipeWire" : "PulseAudio";
                         });
