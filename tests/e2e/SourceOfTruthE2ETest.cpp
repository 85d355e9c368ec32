// Starting Sonabar, showing it and hiding it leave what other programs set on the sound server.
#include "DesktopSession.h"

#include <QThread>
#include <gtest/gtest.h>

TEST(SourceOfTruthE2E, BalanceAndBoostSetElsewhereStayUntilTheUserMovesTheLine)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    PulseServer& sound = session.sound();
    const QString wave = sound.streamIndex(QStringLiteral("Wave"));
    ASSERT_FALSE(wave.isEmpty());
    ASSERT_TRUE(session.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("demo"),
                               QStringLiteral("30%"), QStringLiteral("90%")}));
    ASSERT_TRUE(session.pactl({QStringLiteral("set-sink-input-volume"), wave, QStringLiteral("150%")}));
    ASSERT_EQ(sound.percents(), (std::vector<int>{30, 90}));

    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    QThread::msleep(2000);
    EXPECT_EQ(sound.percents(), (std::vector<int>{30, 90})) << "shown for 2 s";
    EXPECT_EQ(sound.percents(QStringLiteral("Wave")), (std::vector<int>{150, 150}));

    // The user moves the master one page down: the louder channel goes from 90 % to 80 %, the other
    // keeps its third of it.
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("Page_Down")));
    EXPECT_TRUE(DesktopSession::waitUntil([&] {
        return sound.percents() == std::vector<int>{27, 80};
    })) << "sink at "
        << sound.percents().front() << " / " << sound.percents().back() << " %";
    EXPECT_EQ(sound.percents(QStringLiteral("Wave")), (std::vector<int>{150, 150}))
        << "another line untouched";

    ASSERT_TRUE(session.key(QStringLiteral("space"))); // hides the mixer to the tray
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return !session.mainWindowShown(); }));
    QThread::msleep(7000); // past the hidden window's 5 s refresh
    EXPECT_EQ(sound.percents(), (std::vector<int>{27, 80}));
    EXPECT_EQ(sound.percents(QStringLiteral("Wave")), (std::vector<int>{150, 150})) << "hidden for 7 s";
}
