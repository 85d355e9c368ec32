#include "session/TimedMute.h"
#include "FakeToolHost.h"
#include "core/Clock.h"

#include <gtest/gtest.h>

TEST(TimedMute, TwelveHourCaptions)
{
    struct Case
    {
        int hour, minute;
        const char* caption;
    };
    const Case cases[] = {
        {0, 5, "12:05 AM"},  {12, 30, "12:30 PM"}, {13, 7, "1:07 PM"},   {0, 0, "12:00 AM"},
        {12, 0, "12:00 PM"}, {23, 59, "11:59 PM"}, {11, 59, "11:59 AM"}, {1, 10, "1:10 AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twelveHourCaption(c.hour, c.minute), QString::fromLatin1(c.caption));
    EXPECT_EQ(twoDigitReadout(0), QStringLiteral("00"));
    EXPECT_EQ(twoDigitReadout(7), QStringLiteral("07"));
    EXPECT_EQ(twoDigitReadout(59), QStringLiteral("59"));
}

TEST(TimedMute, FiresEveryTickOfTheMinuteAndEveryDay)
{
    Settings s;
    s.TimedMuteActive = true;
    s.TimedMuteHour = 7;
    s.TimedMuteMinute = 30;
    struct Case
    {
        int hour, minute;
        bool mute;
    };
    const Case cases[] = {{7, 29, false}, {7, 30, true}, {7, 31, false}, {19, 30, false}, {8, 30, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimedMuteCheck(s, c.hour, c.minute).mute, c.mute) << c.hour << ":" << c.minute;
        EXPECT_FALSE(TimedMuteCheck(s, c.hour, c.minute).unmute);
    }
    // Six ticks of the minute, and the same minute on the next day: nothing is disarmed.
    FakeToolHost host;
    host.s = s;
    for (int second = 0; second < 60; second += 10)
        runTimedMuteTick(host, QTime(7, 30, second));
    runTimedMuteTick(host, QTime(7, 31, 0));
    runTimedMuteTick(host, QTime(7, 30, 5));
    EXPECT_EQ(host.masterMuteWrites, std::vector<bool>(7, true));
    EXPECT_TRUE(host.s.TimedMuteActive);

    s.TimedMuteActive = false;
    EXPECT_FALSE(TimedMuteCheck(s, 7, 30).mute);
}

// An overnight mute: on at 23:30, off at 07:15. The unmute goes by its own time, never by the mute's.
TEST(TimedMute, TheUnmuteFiresAtItsOwnTimeNotTheMutes)
{
    Settings s;
    s.TimedMuteActive = s.TimedUnmuteActive = true;
    s.TimedMuteHour = 23;
    s.TimedMuteMinute = 30;
    s.TimedUnmuteHour = 7;
    s.TimedUnmuteMinute = 15;
    const struct
    {
        int hour, minute;
        bool mute, unmute;
    } cases[] = {
        {23, 30, true, false},  {7, 15, false, true}, {7, 30, false, false},
        {23, 15, false, false}, {0, 0, false, false},
    };
    for (const auto& c : cases) {
        const TimedMuteAction a = TimedMuteCheck(s, c.hour, c.minute);
        EXPECT_EQ(a.mute, c.mute) << c.hour << ":" << c.minute;
        EXPECT_EQ(a.unmute, c.unmute) << c.hour << ":" << c.minute;
    }
    FakeToolHost host;
    host.s = s;
    runTimedMuteTick(host, QTime(23, 30, 10));
    runTimedMuteTick(host, QTime(7, 15, 0));
    EXPECT_EQ(host.masterMuteWrites, (std::vector<bool>{true, false}))
        << "muted overnight, sounding in the morning";
}

TEST(TimedMute, BothAtTheSameMinuteEndUnmuted)
{
    FakeToolHost host;
    host.s.TimedMuteActive = host.s.TimedUnmuteActive = true;
    host.s.TimedMuteHour = host.s.TimedUnmuteHour = 22;
    host.s.TimedMuteMinute = host.s.TimedUnmuteMinute = 15;
    host.mute[0] = false;
    runTimedMuteTick(host, QTime(22, 15, 40));
    EXPECT_EQ(host.masterMuteWrites, (std::vector<bool>{true, false}));
    EXPECT_FALSE(host.muteBox(0));
}

TEST(TimedMute, TheClockCanBeSet)
{
    setClock([] { return QTime(6, 45); });
    EXPECT_EQ(clockNow(), QTime(6, 45));
    setClock({});
    EXPECT_LE(std::abs(clockNow().secsTo(QTime::currentTime())), 1);
}
