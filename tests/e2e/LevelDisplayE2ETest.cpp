// The level on the screen while the mixer is hidden, from the real program on a real display: as a
// notification to a notification server of the test's own on a private session bus, and without one
// in the program's own small window, which fades away.
#include "DesktopTest.h"
#include "NotificationServer.h"
#include "SessionBus.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class LevelDisplayE2E : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!ready())
            return;
        setSinkPercent(50);
    }

    void startHidden() { startSonabar(); }
    void hide()
    {
        ASSERT_TRUE(session.focusMainWindow());
        ASSERT_TRUE(session.key(QStringLiteral("space")));
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return !session.mainWindowShown(); }));
    }
    DesktopSession::WindowId levelWindow() const
    {
        const XDisplay& x = session.x();
        return x.findTopLevel([&](DesktopSession::WindowId w) {
            return x.name(w) == QStringLiteral("Sonabar Level") && x.viewable(w);
        });
    }
};

} // namespace

TEST_F(LevelDisplayE2E, ANotificationServerGetsOneNotificationPerChangeReplacedInPlace)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.log().toStdString();
    NotificationServer server;
    ASSERT_TRUE(server.start(bus.address()));
    session.setVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    ASSERT_NO_FATAL_FAILURE(startHidden());

    ASSERT_TRUE(session.key(QStringLiteral("XF86AudioRaiseVolume")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.sound().percents().front() == 55; }));
    DesktopSession::waitUntil([] { return false; }, 500);
    EXPECT_TRUE(server.calls().empty()) << "the shown mixer shows the level itself";

    ASSERT_NO_FATAL_FAILURE(hide());
    const char* keys[] = {"XF86AudioRaiseVolume", "XF86AudioRaiseVolume", "XF86AudioMute"};
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(session.key(QString::fromLatin1(keys[k])));
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return server.calls().size() == k + 1; }))
            << "change " << k << "\n"
            << session.logs().toStdString();
    }
    const auto& calls = server.calls();
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_EQ(calls[1].replacesId, calls[0].answeredId);
    EXPECT_EQ(calls[2].replacesId, calls[0].answeredId);
    const int values[] = {60, 65, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(calls[k].hints.value(QStringLiteral("value")).toInt(), values[k]) << k;
        EXPECT_EQ(calls[k].appName, "Sonabar");
        EXPECT_FALSE(calls[k].appIcon.isEmpty());
        EXPECT_EQ(calls[k].summary, "Demo Speakers");
        EXPECT_EQ(calls[k].hints.value(QStringLiteral("x-canonical-private-synchronous")).toString(),
                  "sonabar");
    }
    EXPECT_EQ(levelWindow(), 0u) << "no window of our own beside the notification";
}

TEST_F(LevelDisplayE2E, WithoutANotificationServerTheLevelWindowAppearsAndFades)
{
    ASSERT_NO_FATAL_FAILURE(startHidden());
    ASSERT_NO_FATAL_FAILURE(hide());
    ASSERT_TRUE(session.key(QStringLiteral("XF86AudioLowerVolume")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return levelWindow() != 0; }))
        << session.logs().toStdString();
    const QRect at = session.x().geometry(levelWindow());
    EXPECT_TRUE(QRect(QPoint(0, 0), session.x().screenSize()).contains(at));
    EXPECT_EQ(session.x().inputFocus() == levelWindow(), false) << "it takes no focus";
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return levelWindow() == 0; }, 4000)) << "it fades away";
    EXPECT_TRUE(session.sound().percents().front() == 45);
}
