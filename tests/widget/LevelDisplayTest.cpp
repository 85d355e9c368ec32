// Level changes from outside the window: through the write path, and shown on the screen while the
// mixer is hidden, as a notification where a server runs, else in the own level window.
#include "window/LevelDisplay.h"
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#ifndef Q_OS_WIN
#include "NotificationServer.h"
#include "SessionBus.h"
#include "SilentBusService.h"
#endif
#include "WaitUntil.h"
#include "window/LevelWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kHalf = 32768; // 50 % of the mixer's range

VirtualMixer::Description halfLoud()
{
    auto d = VirtualMixer::speakers(1);
    d.destinations[0].controls[0].values = {kHalf, kHalf};
    return d;
}

#ifndef Q_OS_WIN
LevelShown level(int percent, bool muted = false)
{
    return {percent, muted, QStringLiteral("Speakers"), QStringLiteral("Mute")};
}
#endif

} // namespace

TEST(LevelDisplay, OutsideCommandsWriteTheMasterAsTheUserWould)
{
    MixerWindowFixture f(halfLoud());
    FrmMxr& w = *f.window;
    const auto volume = f.controlId("Volume Control", VirtualMixer::Volume);
    const auto mute = f.controlId("Volume Control", VirtualMixer::Mute);
    const struct
    {
        int percent;
        std::uint32_t value; // written to both channels
        const char* readout;
    } steps[] = {
        {5, 65535 - (32767 - 5 * 655), "55"},
        {-5, 65535 - 32767, "50"},
        {200, 65535, "100"}, // stops at the top
        {-300, 0, "0"},      // and at the bottom
    };
    for (const auto& s : steps) {
        const std::size_t mark = f.backend->writes().size();
        w.session().stepMasterLevel(s.percent);
        ASSERT_EQ(f.writesSince(mark), 1) << s.percent;
        EXPECT_EQ(f.backend->writes().back().controlId, volume);
        EXPECT_EQ(f.backend->writes().back().values, (std::vector<std::uint32_t>{s.value, s.value}));
        EXPECT_EQ(probe(w).lblVol(0)->text(), s.readout);
    }
    const std::size_t mark = f.backend->writes().size();
    w.session().stepMasterLevel(-5);
    EXPECT_EQ(f.writesSince(mark), 0) << "at the bottom already: nothing to write";

    w.session().toggleMasterMute();
    EXPECT_EQ(f.backend->values(mute), std::vector<std::uint32_t>{1});
    EXPECT_TRUE(probe(w).ChkMute(0)->isChecked());
    w.session().toggleMasterMute();
    EXPECT_EQ(f.backend->values(mute), std::vector<std::uint32_t>{0});
}

TEST(LevelDisplay, WithoutANotificationServerTheOwnWindowShowsAndFades)
{
    MixerWindowFixture f(halfLoud());
    FrmMxr& w = *f.window;
    LevelWindow* shown = probe(w).levelWindow();
    w.session().stepMasterLevel(5);
    w.showLevelChange();
    EXPECT_FALSE(shown->isVisible()) << "the mixer shows the level itself";

    w.session().hideMixer();
    w.session().stepMasterLevel(5);
    w.showLevelChange();
    ASSERT_TRUE(shown->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(shown->frameGeometry())) << "wholly on the screen";
    EXPECT_TRUE(shown->testAttribute(Qt::WA_ShowWithoutActivating));
    QTest::qWait(LevelWindow::kHoldMs / 2);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !shown->isVisible(); }, LevelWindow::kHoldMs + 4 * LevelWindow::kFadeMs))
        << "it fades away";

    w.session().run(Command::ShowLevelChanges);
    EXPECT_FALSE(f.state.extras.ShowLevelChanges);
    w.session().stepMasterLevel(5);
    w.showLevelChange();
    EXPECT_FALSE(shown->isVisible()) << "turned off";
}

// Desktop notifications travel over the session bus, which Windows has not; the own window serves there.
#ifndef Q_OS_WIN
TEST(LevelDisplay, ANotificationServerGetsOneNotificationReplacedAtEachChange)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.log().toStdString();
    auto server = std::make_unique<NotificationServer>();
    ASSERT_TRUE(server->start(bus.address()));
    LevelDisplay display(bus.address());

    display.show(level(55), {});
    ASSERT_TRUE(waitUntil([&] { return server->calls().size() == 1; }));
    display.show(level(60), {});
    ASSERT_TRUE(waitUntil([&] { return server->calls().size() == 2; }));
    display.show(level(60, true), {});
    ASSERT_TRUE(waitUntil([&] { return server->calls().size() == 3; }));
    const auto& calls = server->calls();
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_EQ(calls[1].replacesId, calls[0].answeredId);
    EXPECT_EQ(calls[2].replacesId, calls[0].answeredId);
    const int values[] = {55, 60, 0};
    const char* icons[] = {"audio-volume-medium", "audio-volume-medium", "audio-volume-muted"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(calls[k].hints.value(QStringLiteral("value")).toInt(), values[k]) << k;
        EXPECT_EQ(calls[k].appIcon, icons[k]) << k;
        EXPECT_TRUE(calls[k].hints.contains(QStringLiteral("x-canonical-private-synchronous")));
        EXPECT_EQ(calls[k].summary, "Speakers");
    }
    EXPECT_EQ(calls[0].body, "55 %");
    EXPECT_EQ(calls[2].body, "Mute");

    // Changes faster than the server answers: the newest level, still in the one notification.
    for (int p = 1; p <= 20; ++p)
        display.show(level(p), {});
    ASSERT_TRUE(waitUntil([&] { return calls.back().hints.value(QStringLiteral("value")).toInt() == 20; }));
    QTest::qWait(100);
    EXPECT_EQ(calls.back().hints.value(QStringLiteral("value")).toInt(), 20);
    EXPECT_LT(calls.size(), 3u + 20u) << "levels overtaken meanwhile are not sent";
    for (std::size_t k = 1; k < calls.size(); ++k)
        EXPECT_EQ(calls[k].replacesId, calls[0].answeredId) << k;
    EXPECT_FALSE(display.window()->isVisible());

    // The server goes away: our own window takes over.
    server.reset();
    QTest::qWait(200);
    display.show(level(42), {});
    EXPECT_TRUE(waitUntil([&] { return display.window()->isVisible(); }));
}

TEST(LevelDisplay, ANoticeTheServerClosedIsNotReplacedButFollowedByANewOne)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.log().toStdString();
    NotificationServer server;
    ASSERT_TRUE(server.start(bus.address()));
    LevelDisplay display(bus.address());
    const auto& calls = server.calls();
    int percent = 40;
    // One change shown; its Notify call.
    auto change = [&] {
        const std::size_t before = calls.size();
        display.show(level(++percent), {});
        EXPECT_TRUE(waitUntil([&] { return calls.size() == before + 1; }));
        return calls.back();
    };
    auto close = [&](uint id) {
        server.closeNotification(id);
        QTest::qWait(100); // the signal's way to the program
    };

    const uint first = change().answeredId;
    EXPECT_EQ(change().replacesId, first);
    close(first + 100); // another program's notice
    EXPECT_EQ(change().replacesId, first);
    for (int round = 0; round < 2; ++round) {
        close(calls.back().answeredId);
        const auto fresh = change();
        EXPECT_EQ(fresh.replacesId, 0u) << "a closed notice replaced, round " << round;
        EXPECT_EQ(change().replacesId, fresh.answeredId) << "the new one is replaced in place";
    }
}

TEST(LevelDisplay, AServerThatNeverAnswersHasOneNoticeAtATimeAndOurWindowShowsTheNewestSoon)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.log().toStdString();
    SilentBusService server;
    ASSERT_TRUE(server.start(bus.address(), QStringLiteral("org.freedesktop.Notifications"), {}, 1000));
    LevelDisplay display(bus.address());

    QElapsedTimer clock;
    clock.start();
    display.show(level(55), {});
    ASSERT_TRUE(waitUntil([&] { return server.swallowed() == 1; }));
    display.show(level(60), {});
    display.show(level(65), {});
    QTest::qWait(100);
    EXPECT_EQ(server.swallowed(), 1) << "the newer levels wait behind the one out";
    ASSERT_TRUE(waitUntil([&] { return display.window()->isVisible(); }));
    EXPECT_LT(clock.elapsed(), 3000) << "our own window came only after " << clock.elapsed() << " ms";
    QTest::qWait(200);
    EXPECT_EQ(server.swallowed(), 1) << "the levels overtaken meanwhile are shown, not sent";

    display.show(level(70), {});
    EXPECT_TRUE(waitUntil([&] { return server.swallowed() == 2; })) << "a later change asks the server again";
}
#endif
