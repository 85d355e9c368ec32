// The tool windows' operations as the real main window reaches them.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "core/Clock.h"
#include "core/ClockWatch.h"
#include "core/ConfigFile.h"
#include "tools/FrmAudioProfiles.h"
#include "tools/FrmColor.h"
#include "tools/FrmControlKeysInfo.h"
#include "tools/FrmSettings.h"
#include "tools/FrmTimer.h"
#include "tools/ToolWindows.h"
#include "session/ProfileActions.h"
#include "session/ProfileString.h"
#include "session/TimedMuteSchedule.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
constexpr auto kVolume = VirtualMixer::Volume;
constexpr auto kMute = VirtualMixer::Mute;

// Key presses go to the selected slider, as the user's do; what it leaves reaches the window.
// The key table serves the mixer only while it is the active window: back to it first, as a user clicks it.
void keyOnMainWindow(FrmMxr& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(probe(w).SldrVol(w.app().settings.SelectedSlider), key, modifiers);
}

void fireTimer(QTimer* timer)
{
    QMetaObject::invokeMethod(timer, "timeout");
}

struct ClockAt
{
    explicit ClockAt(QTime time)
    {
        setClock([time] { return time; });
    }
    ~ClockAt() { setClock({}); }
};
} // namespace

TEST(MixerWindowTools, AltFiveOnTheMainWindowAppliesSlotFive)
{
    MixerWindowFixture f(VirtualMixer::speakers(2), true, [](Settings& s) {
        s.ProfileSlots[5] = formatProfile("Five", {{80, true}, {30, false}, {0, true}});
    });
    FrmMxr& w = *f.window;
    const auto writes = f.backend->writes().size();
    keyOnMainWindow(w, Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(probe(w).SldrVol(0)->value(), sliderForLevel(80));
    EXPECT_EQ(probe(w).SldrVol(1)->value(), sliderForLevel(30));
    EXPECT_TRUE(probe(w).ChkMute(0)->isChecked());
    EXPECT_TRUE(probe(w).ChkMute(2)->isChecked());
    EXPECT_EQ(f.backend->values(f.controlId("Volume Control", kVolume)),
              (std::vector<std::uint32_t>{52400, 52400}));
    EXPECT_EQ(f.backend->values(f.controlId("Wave", kVolume)), (std::vector<std::uint32_t>{19650, 19650}));
    EXPECT_EQ(f.backend->values(f.controlId("Volume Control", kMute)), std::vector<std::uint32_t>{1});
    EXPECT_EQ(f.backend->values(f.controlId("MIDI", kMute)), std::vector<std::uint32_t>{1});
    EXPECT_GT(f.writesSince(writes), 0);
    EXPECT_EQ(w.tools().audioProfiles(), nullptr) << "the profiles window is not needed for a profile key";

    const auto before = f.backend->writes().size();
    keyOnMainWindow(w, Qt::Key_5, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(f.writesSince(before), 0) << "CONTROL+ALT+5 is no profile key";
}

TEST(MixerWindowTools, FunctionKeysOpenTheToolWindowsAtTheirSavedPlaces)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) {
        s.ProfilesWindowLeft = 600; // 40 pixels at 96 DPI
        s.ProfilesWindowTop = 300;
        s.SettingsWindowLeft = 1200;
        s.SettingsWindowTop = 450;
        s.TimerWindowLeft = 1500;
        s.TimerWindowTop = 750;
        s.ColorWindowLeft = 2250;
        s.ColorWindowTop = 900;
    });
    FrmMxr& w = *f.window;
    ToolWindows& tools = w.tools();
    struct Case
    {
        Qt::Key key;
        std::function<QWidget*()> window;
        QPoint at;
    };
    const Case cases[] = {
        {Qt::Key_F7, [&] { return tools.timedMute(); }, {100, 50}},
        {Qt::Key_F4, [&] { return tools.audioProfiles(); }, {40, 20}},
        {Qt::Key_F6, [&] { return tools.generalSettings(); }, {80, 30}},
        {Qt::Key_F8, [&] { return tools.backColor(); }, {150, 60}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.window(), nullptr);
        keyOnMainWindow(w, c.key);
        QWidget* opened = c.window();
        ASSERT_NE(opened, nullptr) << c.key;
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->pos(), c.at);
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened)) << c.key;
        EXPECT_TRUE(w.isVisible()) << "Auto-Hide is off";
    }
}

TEST(MixerWindowTools, TimedMuteTickMutesTheMasterThroughTheWindow)
{
    struct Case
    {
        bool unmuteTooAtTheSameMinute;
        std::uint32_t masterMuteAfter;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        MixerWindowFixture f(VirtualMixer::speakers(1), true, [&](Settings& s) {
            s.TimedMuteActive = true;
            s.TimedMuteHour = 7;
            s.TimedMuteMinute = 30;
            s.TimedUnmuteActive = c.unmuteTooAtTheSameMinute;
            s.TimedUnmuteHour = 7;
            s.TimedUnmuteMinute = 30;
        });
        FrmMxr& w = *f.window;
        EXPECT_TRUE(w.action(Command::TimedMute)->isChecked());
        const std::uint32_t mute = f.controlId("Volume Control", kMute);
        const auto mark = f.backend->writes().size();
        {
            const ClockAt clock(QTime(7, 30, 5));
            fireTimer(probe(w).TmrAutoMute());
            fireTimer(probe(w).TmrAutoMute()); // the same minute again: written again
        }
        EXPECT_EQ(f.backend->values(mute), std::vector<std::uint32_t>{c.masterMuteAfter});
        EXPECT_EQ(probe(w).ChkMute(0)->isChecked(), c.masterMuteAfter == 1);
        int muteWrites = 0;
        for (std::size_t k = mark; k < f.backend->writes().size(); ++k)
            muteWrites += f.backend->writes()[k].controlId == mute;
        EXPECT_EQ(muteWrites, c.unmuteTooAtTheSameMinute ? 4 : 2);
        f.tick();
        EXPECT_EQ(w.action(Command::Mute)->isChecked(), c.masterMuteAfter == 1)
            << "the menu follows the refresh";

        const auto later = f.backend->writes().size();
        const ClockAt clock(QTime(7, 31, 0));
        fireTimer(probe(w).TmrAutoMute());
        EXPECT_EQ(f.writesSince(later), 0);
    }
}

// A day's wait for the armed minute: four wake-ups of TmrAutoMute, the fourth the check itself, and
// the check on time also when the timer runs late by 0.1 % (as under some virtual machines).
TEST(MixerWindowTools, ADaysWaitForTheTimedMuteWakesFourTimes)
{
    for (const double lateness : {0.0, 0.001}) {
        SCOPED_TRACE(lateness);
        const QDateTime armed(QDate(2024, 6, 13), QTime(7, 30, 0), Qt::UTC);
        QDateTime now = armed.addSecs(-(24 * 60 - 1) * 60); // 07:31 the day before
        setDateTimeClock([&now] { return now; });
        struct Restore
        {
            ~Restore() { setClock({}); }
        } restore;
        MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) {
            s.TimedMuteActive = true;
            s.TimedMuteHour = 7;
            s.TimedMuteMinute = 30;
        });
        FrmMxr& w = *f.window;
        QTimer* timer = probe(w).TmrAutoMute();
        const std::uint32_t mute = f.controlId("Volume Control", kMute);
        int wakeUps = 0;
        while (f.backend->values(mute) != std::vector<std::uint32_t>{1} && wakeUps < 10) {
            ASSERT_TRUE(timer->isActive());
            now = now.addMSecs(qRound64(timer->interval() * (1 + lateness)));
            fireTimer(timer);
            ++wakeUps;
        }
        EXPECT_EQ(wakeUps, 4);
        EXPECT_GE(now, armed);
        EXPECT_LE(armed.msecsTo(now), 5) << "the check comes within a few milliseconds of its time";
    }
}

// TmrAutoMute runs only towards the next check that is due, and every check reads the clock as it is:
// a clock that jumps is followed whether the timer fires late or early or the jump is noticed.
TEST(MixerWindowTools, TimedMuteTimerRunsOnlyTowardsTheNextCheckAndFollowsTheClock)
{
    const QDate day(2024, 6, 12);
    QDateTime now(day, QTime(7, 29, 50), Qt::UTC);
    setDateTimeClock([&now] { return now; });
    struct Restore
    {
        ~Restore() { setClock({}); }
    } restore;
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) {
        s.TimedMuteActive = true;
        s.TimedMuteHour = 7;
        s.TimedMuteMinute = 30;
    });
    FrmMxr& w = *f.window;
    QTimer* timer = probe(w).TmrAutoMute();
    ASSERT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 10000);
    const std::uint32_t mute = f.controlId("Volume Control", kMute);
    const auto muteWrites = [&](std::size_t since) {
        int n = 0;
        for (std::size_t k = since; k < f.backend->writes().size(); ++k)
            n += f.backend->writes()[k].controlId == mute &&
                 f.backend->writes()[k].values == std::vector<std::uint32_t>{1};
        return n;
    };

    struct Step
    {
        const char* what;
        QTime clockAtTheTick;
        bool unmutedByHandBefore;
        bool mutes;
        int nextMs;
    };
    constexpr int kDay = 24 * 3600 * 1000;
    const Step steps[] = {
        {"on time", QTime(7, 30, 0), false, true, 10000},
        {"a hand's unmute in the minute is undone", QTime(7, 30, 10), true, true, 10000},
        {"the clock went back", QTime(6, 0, 0), false, false, 90 * 60 * 1000},
        {"the clock jumped over the minute", QTime(7, 31, 5), false, false, kDay - 65 * 1000},
        {"the clock jumped into the minute", QTime(7, 30, 20), false, true, 10000},
        {"the minute's last check", QTime(7, 30, 50), false, true, kDay - 50 * 1000},
    };
    for (const Step& step : steps) {
        if (step.unmutedByHandBefore) {
            w.session().run(Command::Mute);
            ASSERT_EQ(f.backend->values(mute), std::vector<std::uint32_t>{0});
        }
        const auto mark = f.backend->writes().size();
        now.setTime(step.clockAtTheTick);
        fireTimer(timer);
        EXPECT_EQ(muteWrites(mark), step.mutes ? 1 : 0) << step.what;
        EXPECT_TRUE(timer->isActive()) << step.what;
        EXPECT_EQ(timer->interval(), TimedMuteSchedule::timerInterval(step.nextMs)) << step.what;
        f.tick();
    }

    // A jump noticed without a tick (a resume, the clock set, a new time zone) arms the timer anew.
    auto* watch = f.session->findChild<ClockWatch*>();
    ASSERT_NE(watch, nullptr);
    now.setTime(QTime(7, 20, 0));
    emit watch->changed();
    EXPECT_EQ(timer->interval(), TimedMuteSchedule::timerInterval(10 * 60 * 1000));
    now.setTime(QTime(7, 30, 30));
    emit watch->changed();
    EXPECT_EQ(timer->interval(), 0) << "inside the minute the check is due at once";
    const auto mark = f.backend->writes().size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return muteWrites(mark) == 1; }, 1000));

    // Disarmed from the timer window, nothing runs; armed again, the timer is.
    w.session().run(Command::TimedMute);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.tools().timedMute()));
    auto* armedBox = w.tools().timedMute()->findChild<QCheckBox*>(QStringLiteral("ChkActivated_0"));
    ASSERT_NE(armedBox, nullptr);
    armedBox->click();
    EXPECT_FALSE(timer->isActive());
    armedBox->click();
    EXPECT_TRUE(timer->isActive());
}

TEST(MixerWindowTools, AutoHideFromTheSettingsWindowHidesTheMainWindowAtOnce)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    keyOnMainWindow(w, Qt::Key_F6);
    FrmSettings* settings = w.tools().generalSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    auto* autoHide = settings->findChild<QCheckBox*>(QStringLiteral("Check1_0"));
    autoHide->click();
    EXPECT_TRUE(f.state.settings.AutoHide);
    EXPECT_TRUE(w.action(Command::AutoHide)->isChecked());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(f.state.settings.MixerVisible);
    EXPECT_TRUE(w.action(Command::RestoreMixer)->isEnabled());
    EXPECT_FALSE(w.action(Command::HideMixer)->isEnabled());

    autoHide->click();
    EXPECT_FALSE(f.state.settings.AutoHide);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.state.settings.MixerVisible);
    EXPECT_FALSE(autoHide->isChecked());
    EXPECT_TRUE(QTest::qWaitForWindowActive(settings)) << "the focus goes back to the settings window";
}

TEST(MixerWindowTools, ShutdownClosesTheToolWindowsAndStoresTheirPositionsInTwips)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    ToolWindows& tools = w.tools();
    tools.openAudioProfiles();
    tools.openTimedMute();
    tools.openGeneralSettings();
    tools.openBackColor();
    tools.openControlKeysInfo();
    tools.audioProfiles()->move(20, 10);
    tools.timedMute()->move(30, 40);
    tools.generalSettings()->move(50, 60);
    tools.backColor()->move(70, 80);
    const QPointer<FrmControlKeysInfo> keys = tools.controlKeysInfo();

    w.session().run(Command::ExitAndCloseSonabar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 2000)) << "unloaded after TmrKillMe";
    EXPECT_EQ(tools.audioProfiles(), nullptr);
    EXPECT_TRUE(keys.isNull() || !keys->isVisible());

    Settings stored;
    WindowTwips geometry;
    ASSERT_TRUE(LoadConfiguration(f.state.ConfigPath, stored, geometry).complete());
    EXPECT_EQ(QPoint(stored.ProfilesWindowLeft, stored.ProfilesWindowTop), QPoint(300, 150));
    EXPECT_EQ(QPoint(stored.TimerWindowLeft, stored.TimerWindowTop), QPoint(450, 600));
    EXPECT_EQ(QPoint(stored.SettingsWindowLeft, stored.SettingsWindowTop), QPoint(750, 900));
    EXPECT_EQ(QPoint(stored.ColorWindowLeft, stored.ColorWindowTop), QPoint(1050, 1200));
}

TEST(MixerWindowTools, SaveTakesTheMuteDigitFromTheChannelTable)
{
    // Strip 2 has a mute but no volume, so it is not shown and the refresh does not reach its box;
    // strips 3 and 4 (treble and bass) have no controls at all.
    auto d = VirtualMixer::speakers(2);
    auto& midi = d.destinations[0].sources[1];
    midi.controls.erase(midi.controls.begin());
    MixerWindowFixture f(std::move(d));
    FrmMxr& w = *f.window;
    ASSERT_EQ(probe(w).LastStrip(), 1);

    // A profile saved when strip 3 was a muted stream: applied now, it checks the treble strip's box.
    f.state.settings.ProfileSlots[6] =
        formatProfile("Old", {{50, false}, {50, false}, {50, false}, {50, true}});
    ApplyProfile(*f.session, 6);
    ASSERT_TRUE(probe(w).ChkMute(3)->isChecked());
    // Another program mutes MIDI.
    f.backend->setValues(f.controlId("MIDI", kMute), {1});
    f.tick();
    ASSERT_FALSE(probe(w).ChkMute(2)->isChecked()) << "the refresh stops at the last shown strip";

    SaveProfile(*f.session, 7, QStringLiteral("Now"));
    EXPECT_TRUE(profileEntry(f.state.settings.ProfileSlots[7], 2).muted) << "MIDI is muted on the device";
    EXPECT_FALSE(profileEntry(f.state.settings.ProfileSlots[7], 3).muted) << "treble has nothing muted";
}
