// The program's tray icon in a real XEmbed tray (trayer), and moving the window by its title bar.
#include "DesktopSession.h"
#include "ScreenPixels.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kRedFrame = 40; // bright red pixels that tell the muted picture; the sounding one has none

class TrayE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = DesktopSession::missingProgram(true); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        ASSERT_TRUE(session.startTray()) << session.logs().toStdString();
        emptyTray = session.settledPicture(session.trayPanel());
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.trayIcon() != 0; }))
            << "no icon embedded in the tray\n"
            << session.logs().toStdString();
        // The tray lays its icons out after it has embedded them: a click goes where the icon has come
        // to rest and shows its picture.
        ASSERT_TRUE(DesktopSession::waitUntil([this] {
            const QRect before = session.x().geometry(session.trayIcon());
            const QImage settled = session.settledPicture(session.trayPanel());
            return !settled.isNull() && ScreenPixels::differing(emptyTray, settled) > 50 &&
                   session.x().geometry(session.trayIcon()) == before;
        })) << "the icon did not come to rest in the tray";
    }

    QImage tray() const { return session.x().grabWindow(session.trayPanel()); }
    int redInTray() const { return ScreenPixels::count(tray(), &ScreenPixels::isBrightRed); }
    QPoint trayIconCentre() const { return session.x().geometry(session.trayIcon()).center(); }
    std::vector<int> percents() const { return session.sound().percents(); }
    // xdotool's own way of pressing or letting go of a button where the pointer is.
    bool button(const char* upOrDown, int button)
    {
        return session.xdotool({QString::fromLatin1(upOrDown), QString::number(button)});
    }
    bool windowHidden() const { return !session.x().viewable(session.mainWindow()); }

    DesktopSession session;
    QImage emptyTray;
};

TEST_F(TrayE2E, IconShowsInTheTray)
{
    ASSERT_FALSE(emptyTray.isNull());
    const QRect icon = session.x().geometry(session.trayIcon());
    EXPECT_TRUE(session.x().geometry(session.trayPanel()).contains(icon));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return ScreenPixels::differing(emptyTray, tray()) > 50; }))
        << "the tray looks empty";
    EXPECT_LT(redInTray(), kRedFrame) << "the icon should show the sounding picture";
}

TEST_F(TrayE2E, LeftClickShowsTheHiddenWindow)
{
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("space"))); // the hide button's key
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return windowHidden(); })) << "SPACEBAR did not hide it";

    ASSERT_TRUE(session.click(trayIconCentre(), 1));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.mainWindowShown(); }))
        << "the left click did not show the window";
}

TEST_F(TrayE2E, TheLeftButtonShowsTheWindowAtItsReleaseNotAtThePress)
{
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("space")));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return windowHidden(); }));
    const QPoint at = trayIconCentre();
    ASSERT_TRUE(
        session.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
    ASSERT_TRUE(button("mousedown", 1));
    QTest::qWait(500);
    EXPECT_TRUE(windowHidden()) << "shown at the press";
    ASSERT_TRUE(button("mouseup", 1));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.mainWindowShown(); }));
}

TEST_F(TrayE2E, WheelOverTheIconStepsTheMasterAndTheMiddleButtonMutes)
{
    ASSERT_EQ(percents(), (std::vector<int>{100, 100}));
    ASSERT_TRUE(session.click(trayIconCentre(), 5)); // one notch down
    ASSERT_TRUE(session.click(trayIconCentre(), 5));
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return percents() == std::vector<int>{96, 96};
    })) << "at "
        << percents().front();
    ASSERT_TRUE(session.click(trayIconCentre(), 4)); // and one up
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return percents() == std::vector<int>{98, 98};
    })) << "at "
        << percents().front();

    for (bool muted : {true, false}) {
        ASSERT_TRUE(session.click(trayIconCentre(), 2));
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return session.sound().sinkMuted() == muted; }))
            << "mute should be " << muted;
    }
    EXPECT_TRUE(windowHidden() == false) << "the wheel and the middle button leave the window as it is";
}

TEST_F(TrayE2E, NoTaskbarOrPagerEntryForTheMixerAndItsToolWindows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        GTEST_SKIP() << "xprop is not installed";
    const auto state = [this](DesktopSession::WindowId w) {
        QProcess p;
        p.setProcessEnvironment(session.environment());
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w), QStringLiteral("_NET_WM_STATE")});
        p.waitForFinished(5000);
        return QString::fromLatin1(p.readAllStandardOutput());
    };
    const QString mixer = state(session.mainWindow());
    EXPECT_TRUE(mixer.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR"))) << mixer.toStdString();
    EXPECT_TRUE(mixer.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER"))) << mixer.toStdString();

    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("F6"))); // the settings window
    DesktopSession::WindowId tool = 0;
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        tool = session.x().findTopLevel([&](DesktopSession::WindowId w) {
            return w != session.mainWindow() && session.x().instanceName(w) == QStringLiteral("sonabar") &&
                   session.x().viewable(w) && !session.x().overrideRedirect(w) && w != session.trayIcon();
        });
        return tool != 0;
    })) << "no tool window";
    const QString settings = state(tool);
    EXPECT_TRUE(settings.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER"))) << settings.toStdString();
}

TEST_F(TrayE2E, RightClickMenuHidesTheWindow)
{
    ASSERT_TRUE(session.click(trayIconCentre(), 3));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() != 0; })) << "no menu opened";
    // A menu can map a moment before it holds the keyboard; a key sent in between goes elsewhere, so
    // the mnemonic is sent again until the menu takes it.
    bool closed = false;
    for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
        ASSERT_TRUE(session.key(QStringLiteral("h"))); // "&Hide Mixer"
        closed = DesktopSession::waitUntil([this] { return session.popupMenu() == 0; }, 1000);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return windowHidden(); })) << "Hide Mixer did not hide it";
}

TEST_F(TrayE2E, MasterMuteFromOutsideTurnsTheIconRed)
{
    ASSERT_LT(redInTray(), kRedFrame);
    ASSERT_TRUE(session.pactl(
        {QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("1")}));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return redInTray() >= kRedFrame; })) << "the icon stayed";

    ASSERT_TRUE(session.pactl(
        {QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return redInTray() < kRedFrame; }))
        << "the icon stayed red";
}

TEST_F(TrayE2E, DragOnTheTitleBarMovesTheWindow)
{
    const QRect before = session.x().geometry(session.mainWindow());
    // The title bar: 3 pixels of frame, then rows 2 to 6 of the client area, between the two buttons.
    const QPoint grip(before.x() + before.width() / 2, before.y() + 3 + 4);
    const QPoint by(50, 40);
    auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip) +
                                QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip + by / 2)));
    ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip + by) +
                                QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] {
        return session.x().geometry(session.mainWindow()) == before.translated(by);
    })) << "the window is at "
        << session.x().geometry(session.mainWindow()).x() << ", "
        << session.x().geometry(session.mainWindow()).y() << " from " << before.x() << ", " << before.y();
}

} // namespace
