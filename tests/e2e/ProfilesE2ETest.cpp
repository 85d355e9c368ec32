// Audio profiles on a sound server, and key chords as xdotool sends them (it lets go of the modifier
// before the key).
#include "DesktopTest.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class ProfilesE2E : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!ready())
            return;
        startSonabar();
    }

    void startSonabar()
    {
        DesktopTest::startSonabar();
        ASSERT_TRUE(session.focusMainWindow());
    }

    int percent(const QString& stream) const
    {
        const std::vector<int> p = session.sound().percents(stream);
        return p.empty() ? -1 : p.front();
    }

    bool setPercent(const QString& stream, int percent)
    {
        const QString index = session.sound().streamIndex(stream);
        return !index.isEmpty() && session.pactl({QStringLiteral("set-sink-input-volume"), index,
                                                  QString::number(percent) + QLatin1Char('%')});
    }

    DesktopSession::WindowId profilesWindow() const
    {
        return session.x().findTopLevel([this](DesktopSession::WindowId w) {
            return session.x().name(w) == QStringLiteral("Audio Profiles") && session.x().viewable(w);
        });
    }
};

// Saved with two streams; applied after a third stream started before them and so stands first.
TEST_F(ProfilesE2E, AProfileFollowsTheStreamsByNameAndANewStreamKeepsItsLevel)
{
    const QString wave = QStringLiteral("Wave"), music = QStringLiteral("Music"),
                  zeta = QStringLiteral("Zeta");
    ASSERT_TRUE(setPercent(wave, 40));
    ASSERT_TRUE(setPercent(music, 60));
    QThread::msleep(1000); // the strips show the levels the profile takes

    ASSERT_TRUE(session.key(QStringLiteral("F4")));
    DesktopSession::WindowId window = 0;
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return (window = profilesWindow()) != 0; }));
    // The Save button of slot 3: 256, 64, 39 x 18 in the window (no window manager, no frame).
    const QRect frame = session.x().geometry(window);
    ASSERT_TRUE(session.click(frame.topLeft() + QPoint(275, 73), 1));
    QThread::msleep(500);
    ASSERT_TRUE(session.stopSonabar().has_value()) << "the profile and its names are written at the exit";
    QFile names(session.programFolder() + QStringLiteral("/Profiles.names"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_TRUE(names.readAll().contains("\"Music\""));

    session.sound().endStream(wave);
    session.sound().endStream(music);
    ASSERT_TRUE(session.sound().addStream(zeta));
    ASSERT_TRUE(session.sound().addStream(wave));
    ASSERT_TRUE(session.sound().addStream(music));
    ASSERT_TRUE(setPercent(zeta, 77));
    ASSERT_EQ(percent(wave), 100);
    ASSERT_NO_FATAL_FAILURE(startSonabar());
    QThread::msleep(1000);

    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("alt+3")}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return percent(wave) == 40 && percent(music) == 60; }))
        << "Wave " << percent(wave) << " %, Music " << percent(music) << " %";
    QThread::msleep(300);
    EXPECT_EQ(percent(zeta), 77) << "a stream the profile never saw keeps its level";
}

TEST_F(ProfilesE2E, XdotoolChordsActThoughTheModifierGoesUpFirst)
{
    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] {
        return session.sound().percents() == std::vector<int>{20, 20};
    })) << "CONTROL+Q: Quiet brings the master to 20 %";
    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("shift+F4")}));
    const std::optional<int> status = session.sonabar().waitExit(DesktopSession::kWaitMs);
    EXPECT_TRUE(status.has_value()) << "SHIFT+F4 ends the program";
}

} // namespace
