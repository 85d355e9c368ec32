#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/Startup.h"
#include "mixer/MixerDevice.h"
#include "mixer/VirtualMixer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Startup, FailedChecksShowTheirTextAndLeaveTheConfigurationAlone)
{
    struct Case
    {
        void (*spoil)(VirtualMixer::Description&);
        const char* text;
    };
    const Case cases[] = {
        {[](VirtualMixer::Description& d) { d.numDevs = 0; }, MixerDevice::kNoMixerText},
        {[](VirtualMixer::Description& d) { d.openFails = true; }, MixerDevice::kOpenFailedText},
        {[](VirtualMixer::Description& d) { d.capsFails = true; }, MixerDevice::kCapsFailedText},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Sonabar.ini"));
        const QString legacy = dir.filePath(QStringLiteral("legacy.ini"));
        QFile(legacy).open(QIODevice::WriteOnly);
        QStringList shown;
        StartupHooks hooks;
        hooks.createBackend = [&](QObject* parent) {
            auto d = VirtualMixer::speakers(1);
            c.spoil(d);
            return new VirtualMixer(d, parent);
        };
        hooks.showError = [&](const QString& t) { shown << t; };
        hooks.folders = [&] { return DataFolder({dir.path(), dir.filePath(QStringLiteral("user")), legacy}); };
        EXPECT_EQ(runSonabar(*qApp, hooks), 1);
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.text)});
        EXPECT_FALSE(QFile::exists(ini)) << "nothing written";
        EXPECT_TRUE(QFile::exists(legacy)) << "the legacy file is not moved either";
    }
}
