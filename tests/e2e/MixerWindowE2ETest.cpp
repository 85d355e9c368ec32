// The real program on a private display and sound server, driven and watched from outside.
#include "DesktopTest.h"
#include "ScreenPixels.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

class MixerWindowE2E : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!ready())
            return;
        startSonabar();
        if (!ready())
            return;
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return strips().size() == 3; }))
            << "strips seen: " << strips().size() << "\n"
            << session.logs().toStdString();
    }

    // Each strip's column range in the window, found by its readout's green mute marker near the bottom.
    std::vector<std::pair<int, int>> strips() const
    {
        const QImage image = session.grabMainWindow();
        const QRect bottom(0, image.height() * 2 / 3, image.width(), image.height() - image.height() * 2 / 3);
        return ScreenPixels::columnRuns(image, &ScreenPixels::isMarkerGreen, bottom);
    }

    std::vector<int> percents(const QString& stream = {}) const { return session.sound().percents(stream); }
    QString streamIndex(const QString& stream) const { return session.sound().streamIndex(stream); }
};

TEST_F(MixerWindowE2E, WindowStartsCentredWithAStripForTheMasterAndEachStream)
{
    const QSize screen = session.x().screenSize();
    const QRect expected(QPoint((screen.width() - 460) / 2, (screen.height() - 116) / 2), QSize(460, 116));
    EXPECT_EQ(session.x().geometry(session.mainWindow()), expected);
    const auto columns = strips();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_LT(columns[0].second, columns[1].first);
    EXPECT_LT(columns[1].second, columns[2].first);
}

// What a program on a sound server does not need it does not map: the card's own mixer library, and the
// image format plug-ins (its pictures are read by Qt itself).
TEST_F(MixerWindowE2E, OnASoundServerNeitherTheAlsaLibraryNorAnImagePluginIsLoaded)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(session.sonabar().pid()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libpulse")) << "the maps are read";
    EXPECT_FALSE(mapped.contains("libasound"));
    EXPECT_FALSE(mapped.contains("/imageformats/"));
}

// A desktop panel takes a band of the screen from the work area; the window still centres on the whole
// screen, as the tool windows do.
TEST(MixerWindowStartE2E, WindowCentresOnTheWholeScreenBesideAPanel)
{
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty() || xprop.isEmpty())
        GTEST_SKIP() << (missing.isEmpty() ? "xprop" : missing.toStdString()) << " is not installed";
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    QProcess panel; // what a desktop with a 40-pixel top panel publishes
    panel.setProcessEnvironment(session.environment());
    panel.start(xprop, {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("_NET_WORKAREA"),
                        QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"),
                        QStringLiteral("0,40,1024,728")});
    ASSERT_TRUE(panel.waitForFinished(5000) && panel.exitCode() == 0);
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    const QSize screen = session.x().screenSize();
    EXPECT_EQ(session.x().geometry(session.mainWindow()),
              QRect(QPoint((screen.width() - 460) / 2, (screen.height() - 116) / 2), QSize(460, 116)));
}

TEST_F(MixerWindowE2E, KeysOnTheFocusedMasterSliderSetTheSinkVolume)
{
    ASSERT_TRUE(session.focusMainWindow());
    const struct
    {
        const char* key;
        int percent;
    } cases[] = {{"End", 0}, {"Home", 100}, {"Page_Down", 90}};
    for (const auto& c : cases) {
        ASSERT_TRUE(session.key(QString::fromLatin1(c.key)));
        EXPECT_TRUE(DesktopSession::waitUntil([&] {
            return percents() == std::vector<int>{c.percent, c.percent};
        })) << c.key
            << ": sink at " << (percents().empty() ? -1 : percents().front()) << " %";
    }
    EXPECT_EQ(percents(QStringLiteral("Wave")), (std::vector<int>{100, 100}));
}

TEST_F(MixerWindowE2E, OutsideStreamVolumeMovesOnlyThatStrip)
{
    const auto columns = strips();
    ASSERT_EQ(columns.size(), 3u);
    const QImage before = session.settledPicture(session.mainWindow());
    ASSERT_FALSE(before.isNull());
    auto stripArea = [&](int i) {
        return QRect(columns[i].first - 1, 0, columns[i].second - columns[i].first + 3, before.height());
    };
    const QString wave = streamIndex(QStringLiteral("Wave"));
    ASSERT_FALSE(wave.isEmpty());

    // How fast it shows is the benchmark's figure (bench/process_bench); here only that it does.
    ASSERT_TRUE(session.pactl({QStringLiteral("set-sink-input-volume"), wave, QStringLiteral("30%")}));
    QImage after;
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        after = session.grabMainWindow();
        return ScreenPixels::differing(before, after, stripArea(1)) > 0;
    }));
    // The other strips stay as they were once the change has settled.
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return percents(QStringLiteral("Wave")).front() == 30; }));
    after = session.grabMainWindow();
    EXPECT_EQ(ScreenPixels::differing(before, after, stripArea(0)), 0);
    EXPECT_EQ(ScreenPixels::differing(before, after, stripArea(2)), 0);
    EXPECT_EQ(percents(), (std::vector<int>{100, 100}));
}

TEST_F(MixerWindowE2E, NewStreamAddsAStrip)
{
    ASSERT_TRUE(session.sound().addStream(QStringLiteral("Third")));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return strips().size() == 4; }))
        << "strips seen: " << strips().size();
    session.sound().endStream(QStringLiteral("Third"));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return strips().size() == 3; }))
        << "strips seen: " << strips().size();
}

class MixerWindowExitE2E : public MixerWindowE2E, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(MixerWindowExitE2E, ExitWritesTheConfigurationInTheProgramsOwnFolder)
{
    const QString way = QString::fromLatin1(GetParam());
    std::optional<int> status;
    if (way == QStringLiteral("SIGTERM")) {
        status = session.stopSonabar();
    } else {
        ASSERT_TRUE(session.focusMainWindow());
        ASSERT_TRUE(session.key(way));
        status = session.sonabar().waitExit(DesktopSession::kWaitMs);
    }
    ASSERT_TRUE(status.has_value()) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

    QFile ini(session.programFolder() + QStringLiteral("/Sonabar.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << "no Sonabar.ini beside the program's copy";
    const QByteArray text = ini.readAll();
    EXPECT_EQ(text.count("\r\n"), 44);
    EXPECT_EQ(text.count('\n'), 44);
    EXPECT_TRUE(text.endsWith("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Ways, MixerWindowExitE2E, ::testing::Values("shift+F4", "SIGTERM"),
                         [](const auto& info) {
                             return std::string(info.param == std::string("SIGTERM") ? "Sigterm" : "ShiftF4");
                         });

} // namespace
