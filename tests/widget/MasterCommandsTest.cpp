// The master commands of the tray, the command line and media keys on the real window: the master
// slider's write path and readout, the menu's Mute, and the tray's wheel and button releases.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "app/RemoteControl.h"
#include "mixer/ValueScale.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

constexpr auto kVolume = VirtualMixer::Volume;
constexpr auto kMute = VirtualMixer::Mute;

void placeMasterAt(MixerWindowFixture& f, int position)
{
    probe(*f.window).SldrVol(0)->setValue(position);
    probe(*f.window).TmrRapid()->stop();
    probe(*f.window).TmrRefresh()->setInterval(600);
    probe(*f.window).setIconPressFlag(false);
    f.backend->resetCounts();
}

void placeMaster(MixerWindowFixture& f, int percent)
{
    placeMasterAt(f, ValueScale::positionFromPercent(percent));
}

std::uint32_t masterValue(const MixerWindowFixture& f)
{
    return f.backend->values(f.controlId("Volume Control", kVolume)).front();
}

bool masterMuted(const MixerWindowFixture& f)
{
    return f.backend->values(f.controlId("Volume Control", kMute)).front() != 0;
}

QString readout(const FrmMxr& w)
{
    return probe(w).lblVol(0)->text();
}

RemoteCommand request(const char* line)
{
    return *RemoteCommand::fromRequest(line);
}

void wheel(QObject* target, QPoint angle)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

TEST(MasterCommands, StepsMoveTheMasterSliderByWholeReadoutPercentAndStopAtTheEnds)
{
    struct Case
    {
        int from; // slider position
        int step;
        const char* readout;
        bool written;
    };
    using ValueScale::positionFromPercent;
    const Case cases[] = {
        {positionFromPercent(50), 2, "52", true},   {positionFromPercent(50), -2, "48", true},
        {positionFromPercent(50), 5, "55", true},   {positionFromPercent(99), 2, "100", true},
        {positionFromPercent(100), 2, "100", true}, // on to the very top
        {positionFromPercent(1), -5, "0", true},    {0, 2, "100", false},
        {ValueScale::kTop, -2, "0", false},
    };
    for (const Case& c : cases) {
        MixerWindowFixture f(VirtualMixer::speakers(1));
        FrmMxr& w = *f.window;
        placeMasterAt(f, c.from);
        QSignalSpy told(&w.session(), &MixerSession::masterLevelChangedByUser);
        w.session().stepMasterLevel(c.step);
        EXPECT_EQ(readout(w), QString::fromLatin1(c.readout)) << c.from << " by " << c.step;
        EXPECT_EQ(f.backend->writes().empty(), !c.written) << c.from << " by " << c.step;
        if (c.written) {
            EXPECT_EQ(masterValue(f), ValueScale::kTop - probe(w).SldrVol(0)->value());
        }
        EXPECT_EQ(told.count(), 1) << "also at the end of the range, for a display of the level";
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), c.written ? 20 : 600)
            << "a change speeds up the refresh";
    }
}

TEST(MasterCommands, CommandLineRequestsActOnTheWindow)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) {
        s.ProfileSlots[3] = QString::fromUtf8("Loud\u2022\u00b7075\u00b70") +
                            QString::fromUtf8("\u00b7000\u00b70").repeated(18);
    });
    FrmMxr& w = *f.window;
    placeMaster(f, 50);
    applyRemoteCommand(w.session(), request("volume 40"));
    EXPECT_EQ(readout(w), "40");
    EXPECT_EQ(masterValue(f), ValueScale::kTop - ValueScale::positionFromPercent(40));
    applyRemoteCommand(w.session(), request("volume +5"));
    EXPECT_EQ(readout(w), "45");
    applyRemoteCommand(w.session(), request("volume -10"));
    EXPECT_EQ(readout(w), "35");

    applyRemoteCommand(w.session(), request("mute on"));
    EXPECT_TRUE(masterMuted(f));
    f.tick();
    f.backend->resetCounts();
    applyRemoteCommand(w.session(), request("mute on"));
    EXPECT_TRUE(f.backend->writes().empty()) << "already muted: nothing to write";
    applyRemoteCommand(w.session(), request("mute toggle"));
    EXPECT_FALSE(masterMuted(f));
    f.tick();
    applyRemoteCommand(w.session(), request("mute off"));
    EXPECT_FALSE(masterMuted(f));

    applyRemoteCommand(w.session(), request("profile 3"));
    EXPECT_EQ(readout(w), "75");

    applyRemoteCommand(w.session(), request("hide"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(f.state.settings.MixerVisible);
    applyRemoteCommand(w.session(), request("toggle"));
    EXPECT_TRUE(w.isVisible());
    applyRemoteCommand(w.session(), request("toggle"));
    EXPECT_FALSE(w.isVisible());
    applyRemoteCommand(w.session(), request("show"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.state.settings.MixerVisible);

    applyRemoteCommand(w.session(), request("quit"));
    EXPECT_TRUE(probe(w).TmrKillMe()->isActive()) << "the exit command, which saves at the unload";
}

TEST(MasterCommands, ARequestBeforeTheFirstActivationFindsTheWindowBuilt)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), false);
    MixerSession freshSession(f.state);
    FrmMxr fresh(freshSession);
    fresh.tray()->systemTrayAvailable = [] { return true; };
    applyRemoteCommand(fresh.session(), request("volume 30"));
    EXPECT_TRUE(probe(fresh).FirstActivationDone());
    EXPECT_EQ(readout(fresh), "30");
}

TEST(TrayInput, WheelStepsTheMasterTwoPercentPerNotchVerticallyOnly)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    placeMaster(f, 50);
    QSystemTrayIcon* icon = w.tray()->trayIcon();
    ASSERT_NE(icon, nullptr);
    QSignalSpy told(&w.session(), &MixerSession::masterLevelChangedByUser);
    wheel(icon, {0, 240});
    EXPECT_EQ(readout(w), "54");
    wheel(icon, {0, -120});
    EXPECT_EQ(readout(w), "52");
    wheel(icon, {0, 60});
    EXPECT_EQ(readout(w), "53") << "half a notch is one percent";
    wheel(icon, {120, 0});
    EXPECT_EQ(readout(w), "53") << "sideways does nothing";
    EXPECT_EQ(told.count(), 3);
}

#ifndef Q_OS_WIN // Windows' notification area has no wheel, and the item is not shown there
TEST(TrayInput, ReverseTrayWheelTurnsTheWheelRoundAndIsKept)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    placeMaster(f, 50);
    QSystemTrayIcon* icon = w.tray()->trayIcon();
    ASSERT_NE(icon, nullptr);
    QAction* reverse = w.findChild<QAction*>(QStringLiteral("MnuReverseTrayWheel"));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->text(), "Reverse Tray &Wheel");
    EXPECT_FALSE(reverse->isChecked());
    reverse->trigger();
    EXPECT_TRUE(reverse->isChecked());
    EXPECT_TRUE(f.state.extras.ReverseTrayWheel);
    wheel(icon, {0, 120});
    EXPECT_EQ(readout(w), "48");
    reverse->trigger();
    EXPECT_FALSE(f.state.extras.ReverseTrayWheel);
    wheel(icon, {0, 120});
    EXPECT_EQ(readout(w), "50");
}
#endif

TEST(TrayInput, ButtonsActAtTheReleaseOverTheIcon)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    // Stands for the window Qt docks in an XEmbed tray.
    QWidget dock(nullptr, Qt::Window | Qt::FramelessWindowHint);
    dock.setObjectName(QStringLiteral("QSystemTrayIconSys"));
    dock.setGeometry(300, 10, 22, 22);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));

    QTest::mousePress(&dock, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_FALSE(masterMuted(f)) << "not at the press";
    QTest::mouseRelease(&dock, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_TRUE(masterMuted(f));
    QTest::mousePress(&dock, Qt::MiddleButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&dock, Qt::MiddleButton, {}, QPoint(40, 10));
    EXPECT_TRUE(masterMuted(f)) << "released away from the icon";

    w.session().hideMixer();
    QTest::mousePress(&dock, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(w.isVisible());
    QTest::mouseRelease(&dock, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(w.isVisible());

    QTest::mousePress(&dock, Qt::RightButton, {}, QPoint(4, 6));
    EXPECT_FALSE(probe(w).MnuPopUp()->isVisible());
    QTest::mouseRelease(&dock, Qt::RightButton, {}, QPoint(4, 6));
    EXPECT_TRUE(probe(w).MnuPopUp()->isVisible());
    EXPECT_EQ(probe(w).MnuPopUp()->pos(), dock.mapToGlobal(QPoint(4, 6)));
    probe(w).MnuPopUp()->close();
}
