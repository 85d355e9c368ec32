// The choice of output device on a real sound server: the real window over the PulseAudio back end,
// with two null sinks, driven through its menu and looked at with pactl.
#include "FrmMxrProbe.h"
#include "PulseServer.h"
#include "WaitUntil.h"
#include "core/AppState.h"
#include "mixer/MixerDevice.h"
#include "mixer/PulseMixer.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 10000;

class OutputDeviceE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PulseServer::available())
            GTEST_SKIP() << "pulseaudio is not installed";
        ASSERT_TRUE(server.start()) << server.log().toStdString();
        ASSERT_TRUE(server.addStream(QStringLiteral("Wave")));
        secondModule = loadSink(QStringLiteral("second"), QStringLiteral("Second Output"));
        ASSERT_FALSE(secondModule.isEmpty()) << server.log().toStdString();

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
        window->show();
        window->FirstActivation();
    }

    // The module's index, empty when it did not load.
    QString loadSink(const QString& name, const QString& description)
    {
        return server
            .pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=") + name,
                    QStringLiteral("sink_properties='device.description=\"%1\"'").arg(description)})
            .trimmed();
    }

    QString defaultSink() const { return server.pactl({QStringLiteral("get-default-sink")}).trimmed(); }
    int sinkIndex(const QString& name) const
    {
        for (const auto& s : server.list(QStringLiteral("sinks")))
            if (s[QStringLiteral("name")] == name)
                return s[QStringLiteral("index")].toInt();
        return -1;
    }
    int sinkOfStream(const QString& application) const
    {
        for (const auto& s : server.list(QStringLiteral("sink-inputs")))
            if (s[QStringLiteral("properties")][QStringLiteral("application.name")] == application)
                return s[QStringLiteral("sink")].toInt();
        return -1;
    }

    // The outputs as a user sees them in the menu: each item's caption, "*" after the checked one.
    QStringList menu() const
    {
        QStringList items;
        for (QAction* a : probe(*window).MnuOutputDevice()->actions())
            if (a->objectName().startsWith(QStringLiteral("MnuOutput:")))
                items << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        return items;
    }
    bool menuShows(const QStringList& expected) const
    {
        return probe(*window).MnuOutputDevice()->menuAction()->isVisible() && menu() == expected;
    }
    QString masterName() const { return probe(*window).LblName(0)->text(); }

    PulseServer server;
    QString secondModule;
    QTemporaryDir dir;
    std::unique_ptr<PulseMixer> backend;
    std::unique_ptr<MixerDevice> mixer;
    AppState state;
    std::unique_ptr<MixerSession> session;
    std::unique_ptr<FrmMxr> window;
};

} // namespace

TEST_F(OutputDeviceE2E, ChoosingAnOutputMakesItTheDefaultAndMovesThePlayingStreams)
{
    ASSERT_TRUE(waitUntil(
        [&] {
            return menuShows({"Demo Speakers *", "Second Output"});
        },
        kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(sinkOfStream(QStringLiteral("Wave")), sinkIndex(QStringLiteral("demo")));

    probe(*window).MnuOutputDevice()->actions().at(1)->trigger();
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == QStringLiteral("second"); }, kWaitMs)) << "pactl";
    EXPECT_TRUE(waitUntil(
        [&] { return sinkOfStream(QStringLiteral("Wave")) == sinkIndex(QStringLiteral("second")); }, kWaitMs))
        << "the stream moved";
    EXPECT_TRUE(waitUntil(
        [&] {
            return menuShows({"Demo Speakers", "Second Output *"});
        },
        kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitUntil([&] { return masterName() == QStringLiteral("Second Output"); }, kWaitMs))
        << "the master strip follows: " << masterName().toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return probe(*window).LblName(1)->text() == QStringLiteral("Wave"); }, kWaitMs))
        << "with the stream on it";

    // The default output goes away: the server's new default is followed.
    server.pactl({QStringLiteral("unload-module"), secondModule});
    ASSERT_TRUE(waitUntil([&] { return sinkIndex(QStringLiteral("second")) < 0; }, kWaitMs));
    EXPECT_TRUE(waitUntil([&] { return menuShows({"Demo Speakers *"}); }, kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitUntil([&] { return masterName() == QStringLiteral("Demo Speakers"); }, kWaitMs))
        << masterName().toStdString();

    // An output that appears is listed.
    ASSERT_FALSE(loadSink(QStringLiteral("third"), QStringLiteral("HDMI & Co")).isEmpty());
    EXPECT_TRUE(waitUntil(
        [&] {
            return menuShows({"Demo Speakers *", "HDMI && Co"});
        },
        kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
}

TEST_F(OutputDeviceE2E, AnOutputChosenByNameOrIndexFromOutside)
{
    ASSERT_TRUE(waitUntil([&] { return menu().size() == 2; }, kWaitMs));
    EXPECT_FALSE(session->chooseOutput(QStringLiteral("no such output")));
    EXPECT_FALSE(session->chooseOutput(QStringLiteral("999")));
    EXPECT_EQ(defaultSink(), QStringLiteral("demo"));

    EXPECT_TRUE(session->chooseOutput(QString::number(sinkIndex(QStringLiteral("second")))));
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == QStringLiteral("second"); }, kWaitMs));
    EXPECT_TRUE(session->chooseOutput(QStringLiteral("demo")));
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == QStringLiteral("demo"); }, kWaitMs));
    EXPECT_TRUE(session->chooseOutput(QStringLiteral("second output")));
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == QStringLiteral("second"); }, kWaitMs));
    EXPECT_TRUE(waitUntil([&] { return masterName() == QStringLiteral("Second Output"); }, kWaitMs));
}

// An output keeps its name while its description changes (a desktop's sound settings rename it): the
// menu shows the new description, for the default output as for another.
TEST_F(OutputDeviceE2E, ANewDescriptionOfAnOutputReachesTheMenu)
{
    ASSERT_TRUE(waitUntil(
        [&] {
            return menuShows({"Demo Speakers *", "Second Output"});
        },
        kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(server.describeSink(QStringLiteral("second"), QStringLiteral("Headphones")))
        << server.log().toStdString();
    EXPECT_TRUE(waitUntil(
        [&] {
            return menuShows({"Demo Speakers *", "Headphones"});
        },
        kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(server.describeSink(QStringLiteral("demo"), QStringLiteral("Front Speakers")));
    EXPECT_TRUE(waitUntil(
        [&] {
            return menuShows({"Front Speakers *", "Headphones"});
        },
        kWaitMs))
        << menu().join(QLatin1Char('|')).toStdString();
}
