#include "AlsaCard.h"
#include "mixer/AlsaMixer.h"
#include "mixer/AlsaOpen.h"
#include "mixer/BackendChoice.h"
#include "mixer/MixerDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// No sound server answers while it lives: libpulse is sent to a socket that does not exist.
struct NoSoundServer
{
    QTemporaryDir dir;
    QByteArray saved = qgetenv("PULSE_SERVER");
    bool had = qEnvironmentVariableIsSet("PULSE_SERVER");
    NoSoundServer() { qputenv("PULSE_SERVER", ("unix:" + dir.filePath("none")).toLocal8Bit()); }
    ~NoSoundServer()
    {
        if (had)
            qputenv("PULSE_SERVER", saved);
        else
            qunsetenv("PULSE_SERVER");
    }
};

bool machineHasCards()
{
    return !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("controlC*")}, QDir::System).isEmpty();
}

// An ALSA configuration of the test's own for as long as it lives.
struct AlsaConfig
{
    QTemporaryDir dir;
    QByteArray saved = qgetenv("ALSA_CONFIG_PATH");
    bool had = qEnvironmentVariableIsSet("ALSA_CONFIG_PATH");
    explicit AlsaConfig(const QByteArray& text)
    {
        QFile file(dir.filePath("asound.conf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        qputenv("ALSA_CONFIG_PATH", file.fileName().toLocal8Bit());
    }
    ~AlsaConfig()
    {
        if (had)
            qputenv("ALSA_CONFIG_PATH", saved);
        else
            qunsetenv("ALSA_CONFIG_PATH");
    }
};

} // namespace

TEST(AlsaBackendChoice, TheDefaultCardWinsWhenNoServerAnswers)
{
    NoSoundServer noServer;
    AlsaCard card(AlsaCard::Default::Card);
    std::unique_ptr<MixerBackend> backend = createMixerBackend();
    ASSERT_NE(dynamic_cast<AlsaMixer*>(backend.get()), nullptr);
    MixerDevice mixer(backend.get());
    EXPECT_TRUE(mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps());
    EXPECT_EQ(QString::fromStdString(mixer.deviceName()), "Sonabar Test Card");
}

TEST(AlsaBackendChoice, NoServerAndNoCardMeansNoMixer)
{
    if (machineHasCards())
        GTEST_SKIP() << "this machine has a sound card of its own, which would be chosen";
    NoSoundServer noServer;
    AlsaCard card(AlsaCard::Default::None); // a configuration whose "default" names nothing
    std::unique_ptr<MixerBackend> backend = createMixerBackend();
    EXPECT_EQ(backend->hasDevice(), false);
    MixerDevice mixer(backend.get());
    QString shown;
    mixer.showError = [&](const std::string& text) { shown = QString::fromStdString(text); };
    EXPECT_FALSE(mixer.CheckMixerDevices());
    EXPECT_EQ(shown, QString::fromUtf8(MixerDevice::kNoMixerText));
}

// The plug-in would wait for the same server that did not answer the PulseAudio back end.
TEST(AlsaBackendChoice, ADefaultThatIsASoundServersPlugInIsNeverOpened)
{
    if (machineHasCards())
        GTEST_SKIP() << "this machine has a sound card of its own, which would be chosen";
    NoSoundServer noServer;
    AlsaCard card(AlsaCard::Default::ServerPlugin);
    std::unique_ptr<MixerBackend> backend(createMixerBackend());
    EXPECT_EQ(backend->hasDevice(), false);
    AlsaMixer byItsOwnName(AlsaCard::device());
    EXPECT_TRUE(byItsOwnName.isAvailable()) << "the control: the card itself opens";
}

TEST(AlsaBackendChoice, SoundServerPlugInsAreToldByTheirDefinition)
{
    AlsaConfig config("ctl.viaPulse { type pulse }\n"
                      "ctl.viaPipewire { type pipewire }\n"
                      "ctl.alias \"viaPulse\"\n"
                      "ctl.card { type hw card 0 }\n"
                      "ctl.hw { @args [ CARD ] @args.CARD { type string } type hw card $CARD }\n"
                      "ctl.!default { type pulse }\n");
    const struct
    {
        const char* device;
        bool server;
    } rows[] = {
        {"viaPulse", true}, {"viaPipewire", true}, {"alias", true},      {"default", true},
        {"card", false},    {"hw:0", false},       {"undefined", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AlsaOpen::isSoundServerPlugin(row.device), row.server) << row.device;
}

TEST(AlsaBackendChoice, AnOpenThatDoesNotReturnCountsAsNoCard)
{
    AlsaCard card;
    QElapsedTimer clock;
    clock.start();
    AlsaMixer slow(AlsaCard::slowDevice());
    EXPECT_FALSE(slow.isAvailable());
    EXPECT_LT(clock.elapsed(), AlsaCard::kSlowOpenSeconds * 1000 / 2) << "it waited for the open to end";
}
