// Sonabar's tray icon on KDE Plasma: plasmashell's system tray shows the icon from kded5's watcher,
// draws our menu (whose Mute and Exit work by their access keys), and passes on the left and middle
// buttons and the wheel as a mouse makes them (xdotool); Plasma's own notification server shows the
// level of every change while the mixer is hidden.
#include "DesktopSession.h"
#include "PlasmaDesktop.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kPanelHeight = 48; // the bottom panel of Plasma's first start, a little more
// The panel's right part, where the tray grows, short of the clock at its end.
const QRect kTrayStrip(kWidth / 2, kHeight - kPanelHeight, kWidth / 2 - 150, kPanelHeight);

class PlasmaE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = PlasmaDesktop::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(session.startDisplay({kWidth, kHeight})) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(session.pactl(
            {QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")}));
        ASSERT_TRUE(session.startBus()) << session.logs().toStdString();
        ASSERT_TRUE(plasma.start()) << logs().toStdString();
        ASSERT_TRUE(
            monitor.start({QStringLiteral("dbus-monitor"), QStringLiteral("--address"),
                           session.bus().address(), QStringLiteral("interface='com.canonical.dbusmenu'"),
                           QStringLiteral("interface='org.kde.StatusNotifierItem'"),
                           QStringLiteral("interface='org.freedesktop.Notifications'")},
                          session.environment(), dir.filePath(QStringLiteral("monitor.log"))));
        ASSERT_TRUE(
            DesktopSession::waitUntil([this] { return calls().contains(QLatin1String("NameAcquired")); }));
        before = settledStrip();
        ASSERT_FALSE(before.isNull()) << "the panel never settled";
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(session.waitForMainWindow()) << logs().toStdString();
    }

    void TearDown() override
    {
        monitor.end();
        session.stopSonabar();
    }

    QString logs() const { return plasma.log() + session.logs(); }
    QString calls() const { return QString::fromLatin1(monitor.log().toLatin1().replace('\0', ' ')); }

    // The tray's strip once it has stayed the same a while (it slides its items aside for a new one).
    QImage settledStrip() const
    {
        QImage last, now;
        const bool settled = DesktopSession::waitUntil([&] {
            last = now;
            DesktopSession::waitUntil([] { return false; }, 300);
            now = session.x().grab(kTrayStrip);
            return !now.isNull() && now == last;
        });
        return settled ? now : QImage();
    }

    // Where the tray shows Sonabar's icon, once it has settled: the tray keeps its right end and
    // slides the items left of a new one aside, so the icon is the square at the right end of what
    // changed since before it came.
    QRect icon()
    {
        if (!DesktopSession::waitUntil([this] { return itemRegistered(); }))
            return {};
        const QImage now = settledStrip();
        QRect changed;
        for (int y = 0; y < now.height() && now.size() == before.size(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        const int side = changed.height();
        return QRect(changed.right() + 1 - side, changed.top(), side, side).translated(kTrayStrip.topLeft());
    }

    bool itemRegistered()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierWatcher")
            << QStringLiteral("RegisteredStatusNotifierItems");
        const QDBusMessage reply = plasma.bus().call(get, QDBus::Block, 5000);
        return !reply.arguments().isEmpty() &&
               !reply.arguments().constFirst().value<QDBusVariant>().variant().toStringList().isEmpty();
    }

    // The tallest shown override-redirect window: a menu.
    DesktopSession::WindowId menuWindow() const
    {
        constexpr int kMinMenuHeight = 200; // a dozen items
        for (DesktopSession::WindowId w : session.x().topLevels())
            if (session.x().viewable(w) && session.x().overrideRedirect(w) &&
                session.x().geometry(w).height() >= kMinMenuHeight)
                return w;
        return 0;
    }

    // A notice Plasma shows: a window of plasmashell's that it marks as a notification.
    DesktopSession::WindowId noticeWindow() const
    {
        return session.x().findTopLevel([this](DesktopSession::WindowId w) {
            return session.x().viewable(w) && session.x().instanceName(w) == QLatin1String("plasmashell") &&
                   session.x().windowType(w) == QLatin1String("_NET_WM_WINDOW_TYPE_NOTIFICATION");
        });
    }

    int percent() const
    {
        const std::vector<int> p = session.sound().percents();
        return p.empty() ? -1 : p.front();
    }

    DesktopSession session;
    PlasmaDesktop plasma{session};
    QTemporaryDir dir;
    ChildProcess monitor;
    QImage before;
};

TEST_F(PlasmaE2E, TheTrayShowsTheIconDrawsOurMenuAndPassesOnTheButtonsAndTheWheel)
{
    const QRect shown = icon();
    ASSERT_TRUE(shown.height() >= 12 && shown.height() <= 40) << "no icon in the tray\n"
                                                              << logs().toStdString();
    const QPoint at = shown.center();

    // Right button: Plasma's drawing of our menu; its Mute, by its access key, mutes the master.
    ASSERT_TRUE(session.click(at, 3));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return menuWindow() != 0; })) << "no menu\n"
                                                                                 << logs().toStdString();
    EXPECT_EQ(session.popupMenu(), 0u) << "the tray draws the menu, not we";
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return calls().contains(QLatin1String("member=GetLayout")) ||
               calls().contains(QLatin1String("member=AboutToShow"));
    })) << "the tray never read our menu";
    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("m")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == true; }))
        << "Mute from the menu\n"
        << calls().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return menuWindow() == 0; })) << "the menu stayed";

    // Middle button: unmutes again.
    ASSERT_TRUE(session.click(at, 2));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == false; }))
        << "middle click";

    // One notch up, two down: 2 % each, in the turned direction.
    ASSERT_EQ(percent(), 50);
    ASSERT_TRUE(session.click(at, 4));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percent() == 52; })) << "up: at " << percent();
    ASSERT_TRUE(session.click(at, 5));
    ASSERT_TRUE(session.click(at, 5));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percent() == 48; })) << "down: at " << percent();

    // Left button with the mixer hidden: it shows again.
    ASSERT_EQ(session.runSonabar({QStringLiteral("--hide")}).exitCode, std::optional<int>(0));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !session.mainWindowShown(); }));
    ASSERT_TRUE(session.click(at, 1));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.mainWindowShown(); })) << "left click";

    // Exit from the menu ends the program.
    ASSERT_TRUE(session.click(at, 3));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return menuWindow() != 0; }));
    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("e")}));
    EXPECT_TRUE(session.sonabar().waitExit(DesktopSession::kWaitMs).has_value()) << "Exit from the menu";
}

// As at login: the program and the tray's watcher start together, twenty times in a row; the icon
// comes every time and stays.
TEST_F(PlasmaE2E, TheIconComesAndStaysWhenSonabarStartsWithTheWatcher)
{
    constexpr int kStarts = 20, kStaysMs = 1500;
    ASSERT_TRUE(session.stopSonabar().has_value());
    const auto shown = [this] {
        const QImage now = session.x().grab(kTrayStrip);
        return !now.isNull() && now.size() == before.size() && now != before;
    };
    for (int start = 1; start <= kStarts; ++start) {
        ASSERT_TRUE(plasma.setWatcherLoaded(false)) << logs().toStdString();
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.x().grab(kTrayStrip) == before; }))
            << "start " << start;
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(plasma.setWatcherLoaded(true)) << logs().toStdString();
        EXPECT_TRUE(DesktopSession::waitUntil(shown)) << "no icon at start " << start;
        DesktopSession::waitUntil([] { return false; }, kStaysMs);
        EXPECT_TRUE(shown()) << "the icon went away at start " << start;
        ASSERT_TRUE(session.stopSonabar().has_value()) << "start " << start;
        if (HasFailure())
            break;
    }
}

// Every level change while the mixer is hidden shows in a notice of Plasma's own, also after Plasma
// closed the one before.
TEST_F(PlasmaE2E, PlasmaShowsANoticeForEveryLevelChange)
{
    const QRect shownIcon = icon();
    ASSERT_TRUE(shownIcon.height() >= 12) << "no icon in the tray\n" << logs().toStdString();
    ASSERT_EQ(session.runSonabar({QStringLiteral("--hide")}).exitCode, std::optional<int>(0));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !session.mainWindowShown(); }));
    for (const auto& [button, level] : {std::pair{4, 52}, std::pair{5, 50}, std::pair{4, 52}}) {
        ASSERT_TRUE(session.click(shownIcon.center(), button));
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return percent() == level; })) << "at " << percent();
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return noticeWindow() != 0; }))
            << "no notice for " << level << " %\n"
            << calls().toStdString();
        // Plasma closes it after its time, and says so.
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return noticeWindow() == 0; })) << "the notice stayed";
    }
}

} // namespace
