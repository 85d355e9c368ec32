// When the strips are brought to the device: polled when the back end stays silent, on its change
// reports when it has them, and built anew after a lost and regained connection.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr auto kVolume = VirtualMixer::Volume;
constexpr auto kMute = VirtualMixer::Mute;

VirtualMixer::Description reporting(int sources)
{
    VirtualMixer::Description d = VirtualMixer::speakers(sources);
    d.reportsChanges = true;
    return d;
}

// Everything already posted to the event loop, once: the turn in which a refresh waits to run.
void oneTurn()
{
    QCoreApplication::processEvents();
}

// Discovery passes, counted by the snapshots one pass takes of this device.
struct PassCounter
{
    MixerWindowFixture& f;
    int perPass = 0;

    explicit PassCounter(MixerWindowFixture& fixture) : f(fixture)
    {
        f.backend->resetCounts();
        f.tick();
        perPass = f.backend->calls(VirtualMixer::Snapshot);
        f.backend->resetCounts();
    }
    int passes() const { return f.backend->calls(VirtualMixer::Snapshot) / perPass; }
    void reset() const { f.backend->resetCounts(); }
};

std::vector<QString> activeTimers(const FrmMxr& w)
{
    std::vector<QString> names;
    for (const QTimer* t : w.findChildren<QTimer*>())
        if (t->isActive())
            names.push_back(t->objectName());
    return names;
}

} // namespace

TEST(Refresh, SilentDeviceIsPolledAtTheRatesOfBefore)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    QTimer* refresh = probe(w).TmrRefresh();
    QTimer* rapid = probe(w).TmrRapid();
    ASSERT_TRUE(w.session().pollsMixer());
    EXPECT_TRUE(refresh->isActive());
    EXPECT_EQ(refresh->interval(), 600);

    w.session().run(Command::HideMixer);
    f.tick();
    EXPECT_EQ(refresh->interval(), 5000) << "hidden";
    w.session().run(Command::RestoreMixer);
    EXPECT_EQ(refresh->interval(), 600) << "shown again";

    probe(w).SldrVol(1)->setValue(1000); // a user's change speeds the polling up for two seconds
    EXPECT_EQ(refresh->interval(), 20);
    EXPECT_TRUE(rapid->isActive());
    EXPECT_EQ(rapid->interval(), 2000);
    f.tick();
    EXPECT_EQ(refresh->interval(), 20) << "a tick during the speed-up keeps it";
    rapid->stop();
    f.tick();
    EXPECT_EQ(refresh->interval(), 600) << "the first tick after it slows down";
    EXPECT_TRUE(refresh->isActive());
}

TEST(Refresh, ReportingDeviceRunsNoTimerAtRestShownHiddenOrAfterAChange)
{
    MixerWindowFixture f(reporting(2));
    FrmMxr& w = *f.window;
    EXPECT_FALSE(w.session().pollsMixer());
    EXPECT_EQ(activeTimers(w), std::vector<QString>{}) << "at rest, window shown";

    probe(w).SldrVol(1)->setValue(20000);
    w.session().run(Command::Mute);
    oneTurn();
    EXPECT_EQ(activeTimers(w), std::vector<QString>{}) << "after the user's changes";

    w.session().run(Command::HideMixer);
    oneTurn();
    EXPECT_EQ(activeTimers(w), std::vector<QString>{}) << "hidden";
    w.session().run(Command::RestoreMixer);
    EXPECT_EQ(activeTimers(w), std::vector<QString>{}) << "shown again";
}

// A back end whose system stops telling it of changes (Windows refused a notice registration) says so
// with a last report: the device is polled from then on.
TEST(Refresh, ADeviceThatStopsReportingIsPolledFromItsLastReport)
{
    MixerWindowFixture f(reporting(1));
    FrmMxr& w = *f.window;
    QTimer* refresh = probe(w).TmrRefresh();
    ASSERT_FALSE(refresh->isActive());
    f.backend->description().reportsChanges = false;
    f.backend->setValues(f.controlId("Volume Control", kVolume), {30000, 30000}, true);
    EXPECT_TRUE(w.session().pollsMixer());
    EXPECT_TRUE(refresh->isActive());
    EXPECT_EQ(refresh->interval(), 600);
}

TEST(Refresh, OneReportGivesOneRefreshInTheNextTurn)
{
    MixerWindowFixture f(reporting(2));
    FrmMxr& w = *f.window;
    PassCounter counter(f);
    f.backend->setValues(f.controlId("MIDI", kVolume), {65535 - 13100, 65535 - 13100}, true);
    f.backend->setValues(f.controlId("MIDI", kMute), {1}); // read with the reported change
    EXPECT_EQ(counter.passes(), 0) << "not inside the back end's report";
    oneTurn();
    EXPECT_EQ(counter.passes(), 1);
    EXPECT_EQ(probe(w).SldrVol(2)->value(), 13100);
    EXPECT_EQ(probe(w).lblVol(2)->text(), "80");
    EXPECT_TRUE(probe(w).ChkMute(2)->isChecked());
    oneTurn();
    EXPECT_EQ(counter.passes(), 1) << "nothing more without news";
    EXPECT_TRUE(f.backend->writes().empty()) << "the refresh writes nothing";
}

TEST(Refresh, BurstOfReportsGivesOneRefreshAndTheFinalState)
{
    MixerWindowFixture f(reporting(1));
    FrmMxr& w = *f.window;
    PassCounter counter(f);
    const std::uint32_t wave = f.controlId("Wave", kVolume);
    for (std::uint32_t k = 1; k <= 100; ++k)
        f.backend->setValues(wave, {k * 600, k * 600}, true);
    oneTurn();
    EXPECT_EQ(counter.passes(), 1);
    EXPECT_EQ(probe(w).SldrVol(1)->value(), 65535 - 60000);
    EXPECT_EQ(probe(w).lblVol(1)->text(), "92");
}

TEST(Refresh, UsersChangeShowsItsEffectsOnTheNextTurnWithoutPolling)
{
    MixerWindowFixture f(reporting(1));
    FrmMxr& w = *f.window;
    const auto trayIcon = [&] { return w.tray()->icon().cacheKey(); };
    ASSERT_EQ(trayIcon(), probe(w).TrayIconRes()[0].cacheKey());
    w.session().run(Command::Mute);
    EXPECT_FALSE(w.action(Command::Mute)->isChecked()) << "the menu follows the refresh, as before";
    oneTurn();
    EXPECT_TRUE(w.action(Command::Mute)->isChecked());
    EXPECT_EQ(trayIcon(), probe(w).TrayIconRes()[1].cacheKey());
    EXPECT_EQ(probe(w).ShpMute(0)->look(), MuteMarker::mutedLook());
    EXPECT_FALSE(probe(w).TmrRefresh()->isActive());
}

// Writes that are no user's slider or readout (the timed mute, a profile) show their effects too.
TEST(Refresh, EveryWriteIsShownOnTheNextTurn)
{
    MixerWindowFixture f(reporting(2));
    FrmMxr& w = *f.window;
    w.session().forceMasterMute(true);
    w.session().setMuteBox(2, true);
    EXPECT_EQ(probe(w).ShpMute(2)->look(), MuteMarker::soundingLook()) << "the marker follows the device";
    oneTurn();
    EXPECT_TRUE(w.action(Command::Mute)->isChecked());
    EXPECT_EQ(w.tray()->icon().cacheKey(), probe(w).TrayIconRes()[1].cacheKey());
    EXPECT_EQ(probe(w).ShpMute(2)->look(), MuteMarker::mutedLook());
    EXPECT_EQ(activeTimers(w), std::vector<QString>{});
}

TEST(Refresh, RegainedConnectionBuildsTheStripsAnewOnce)
{
    MixerWindowFixture f(reporting(2));
    FrmMxr& w = *f.window;
    PassCounter counter(f);
    auto& sources = f.backend->description().destinations[0].sources;

    sources[0].name = "Voice"; // the same line id, another program behind it
    f.backend->setValues(f.controlId("Voice", kVolume), {0, 0}, true);
    oneTurn();
    EXPECT_EQ(probe(w).LblName(1)->text(), "Wave") << "a change of value names nothing anew";

    counter.reset();
    f.backend->reconnect();
    oneTurn();
    EXPECT_EQ(counter.passes(), 1);
    EXPECT_EQ(probe(w).LblName(1)->text(), "Voice");
    EXPECT_EQ(probe(w).ImgIcon(1)->pixmap().toImage(), probe(w).ImgIconRes()[7].toImage());
    EXPECT_EQ(probe(w).SldrVol(1)->value(), 65535);

    counter.reset();
    oneTurn();
    f.backend->setValues(f.controlId("Voice", kVolume), {65535, 65535}, true);
    oneTurn();
    EXPECT_EQ(counter.passes(), 1) << "later reports refresh as usual";
    EXPECT_EQ(probe(w).SldrVol(1)->value(), 0);
}

// Started with no output (a headset unplugged): the device item names the output once it comes.
TEST(Refresh, ADeviceWithoutANameAtStartTakesItsOutputsNameWhenItComes)
{
    VirtualMixer::Description d = reporting(1);
    d.deviceName.clear();
    MixerWindowFixture f(d);
    FrmMxr& w = *f.window;
    EXPECT_EQ(w.action(Command::Product)->text(), "&Device is ...");
    f.backend->description().deviceName = "Headphones";
    f.backend->reconnect();
    oneTurn();
    EXPECT_EQ(w.action(Command::Product)->text(), "&Device is Headphones...");
    f.backend->description().deviceName = "Speakers";
    f.backend->reconnect();
    oneTurn();
    EXPECT_EQ(w.action(Command::Product)->text(), "&Device is Headphones...") << "named once, as before";
}

TEST(Refresh, NoRefreshAfterTheExitCommand)
{
    MixerWindowFixture f(reporting(1));
    PassCounter counter(f);
    f.window->session().exitCommand();
    f.backend->setValues(f.controlId("Wave", kVolume), {0, 0}, true);
    oneTurn();
    EXPECT_EQ(counter.passes(), 0);
}
