#include "AlsaCard.h"
#include "mixer/AlsaMixer.h"
#include "mixer/BackendChoice.h"
#include "mixer/MixerDevice.h"

#include <QDir>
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

} // namespace

TEST(AlsaBackendChoice, TheDefaultCardWinsWhenNoServerAnswers)
{
    NoSoundServer noServer;
    AlsaCard card(AlsaCard::Default::Card);
    std::unique_ptr<MixerBackend> backend = createMixerBackend();
    ASSERT_NE(dynamic_cast<AlsaMixer*>(backend.get()), nullptr);
    MixerDevice mixer(backend.get());
    EXPECT_TRUE(mixer.CheckMixerDevices() && mixer.OpenMixerDevice() && mixer.ReadDeviceCaps());
    EXPECT_EQ(mixer.DeviceName, "Sonabar Test Card");
}

TEST(AlsaBackendChoice, NoServerAndNoCardMeansNoMixer)
{
    if (!QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("controlC*")}, QDir::System).isEmpty())
        GTEST_SKIP() << "this machine has a sound card of its own, which would be chosen";
    NoSoundServer noServer;
    AlsaCard card(AlsaCard::Default::None); // a configuration whose "default" names nothing
    std::unique_ptr<MixerBackend> backend = createMixerBackend();
    EXPECT_EQ(backend->mixerGetNumDevs(), 0u);
    MixerDevice mixer(backend.get());
    QString shown;
    mixer.showError = [&](const QString& text) { shown = text; };
    EXPECT_FALSE(mixer.CheckMixerDevices());
    EXPECT_EQ(shown, QString::fromUtf8(MixerDevice::kNoMixerText));
}
