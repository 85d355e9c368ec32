#include "session/TimedMuteSchedule.h"
#include "core/Settings.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 6, 12);

QDateTime at(int h, int m, int s = 0, int ms = 0, QDate day = kDay)
{
    return QDateTime(day, QTime(h, m, s, ms), Qt::UTC);
}

Settings armed(bool mute, int mh, int mm, bool unmute = false, int uh = 0, int um = 0)
{
    Settings s;
    s.TimedMuteActive = mute;
    s.TimedMuteHour = static_cast<std::int16_t>(mh);
    s.TimedMuteMinute = static_cast<std::int16_t>(mm);
    s.TimedUnmuteActive = unmute;
    s.TimedUnmuteHour = static_cast<std::int16_t>(uh);
    s.TimedUnmuteMinute = static_cast<std::int16_t>(um);
    return s;
}

} // namespace

TEST(TimedMuteSchedule, NextCheckFromEachSituation)
{
    struct Case
    {
        const char* what;
        Settings settings;
        QDateTime now;
        bool justChecked;
        std::optional<QDateTime> next;
    };
    const QDate tomorrow = kDay.addDays(1);
    const Case cases[] = {
        {"nothing armed", armed(false, 7, 30), at(7, 30), false, std::nullopt},
        {"before the minute", armed(true, 7, 30), at(7, 29, 50), false, at(7, 30)},
        {"early in the day", armed(true, 7, 30), at(0, 0), true, at(7, 30)},
        {"after the minute", armed(true, 7, 30), at(7, 31), true, at(7, 30, 0, 0, tomorrow)},
        {"a check in the minute", armed(true, 7, 30), at(7, 30, 0, 300), true, at(7, 30, 10, 300)},
        {"the minute's last check", armed(true, 7, 30), at(7, 30, 50), true, at(7, 30, 0, 0, tomorrow)},
        {"armed inside the minute", armed(true, 7, 30), at(7, 30, 55), false, at(7, 30, 55)},
        {"fired a little early", armed(true, 7, 30), at(7, 29, 59, 998), true, at(7, 30)},
        {"the unmute comes first", armed(true, 7, 30, true, 6, 0), at(5, 0), false, at(6, 0)},
        {"the next minute is the unmute's", armed(true, 7, 30, true, 7, 31), at(7, 30, 55), true, at(7, 31)},
        {"unmute alone", armed(false, 7, 30, true, 23, 59), at(23, 59, 59), true, at(23, 59, 0, 0, tomorrow)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimedMuteSchedule::nextCheck(c.settings, c.now, c.justChecked), c.next) << c.what;
}

TEST(TimedMuteSchedule, SixChecksInTheMinuteAndTheSameTheNextDay)
{
    const Settings s = armed(true, 7, 30);
    QDateTime t = *TimedMuteSchedule::nextCheck(s, at(6, 0), false);
    std::vector<QDateTime> checks;
    for (int k = 0; k < 7; ++k) {
        checks.push_back(t);
        t = *TimedMuteSchedule::nextCheck(s, t, true);
    }
    const std::vector<QDateTime> expected{at(7, 30, 0),
                                          at(7, 30, 10),
                                          at(7, 30, 20),
                                          at(7, 30, 30),
                                          at(7, 30, 40),
                                          at(7, 30, 50),
                                          at(7, 30, 0, 0, kDay.addDays(1))};
    EXPECT_EQ(checks, expected);
}

TEST(TimedMuteSchedule, SummerTimeShortensTheWaitAndSkipsTheMissingHour)
{
    const QTimeZone berlin("Europe/Berlin");
    if (!berlin.isValid())
        GTEST_SKIP() << "no time zone data on this machine";
    const QDate change(2024, 3, 31); // 02:00 becomes 03:00
    const QDateTime midnight(change, QTime(0, 0), berlin);
    const auto next = TimedMuteSchedule::nextCheck(armed(true, 7, 30), midnight, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->time(), QTime(7, 30));
    EXPECT_EQ(midnight.msecsTo(*next), qint64{6 * 3600 + 1800} * 1000) << "an hour less than 7.5 h";

    const auto missing = TimedMuteSchedule::nextCheck(armed(true, 2, 30), midnight, false);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->date(), change.addDays(1)) << "02:30 does not exist on that day";
    EXPECT_EQ(missing->time(), QTime(2, 30));
}

TEST(TimedMuteSchedule, LongWaitsEndEarlyAndCloseInOnTheCheck)
{
    EXPECT_EQ(TimedMuteSchedule::timerInterval(0), 0);
    EXPECT_EQ(TimedMuteSchedule::timerInterval(-5), 0) << "a check already due";
    EXPECT_EQ(TimedMuteSchedule::timerInterval(TimedMuteSchedule::kRepeatMs), TimedMuteSchedule::kRepeatMs);
    // A day away: each wake-up finds the check nearer, the last wait is short and so on time.
    qint64 left = qint64{24} * 3600 * 1000;
    int wakeUps = 0;
    while (left > 0) {
        const int wait = TimedMuteSchedule::timerInterval(left);
        ASSERT_GT(wait, 0);
        ASSERT_LE(wait, left);
        left -= wait;
        ++wakeUps;
    }
    EXPECT_LE(wakeUps, 5);
}
