#include "tools/ToolWindows.h"
#include "FakeToolHost.h"
#include "core/WindowPlacement.h"
#include "tools/FrmAudioProfiles.h"
#include "tools/FrmControlKeysInfo.h"
#include "tools/FrmSettings.h"
#include "tools/FrmTimer.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

TEST(ToolWindows, OpenAtTheSavedPlaceOrCentredWhenThatIsOffScreen)
{
    FakeToolHost host;
    ToolWindows tools(host);
    host.s.TimerWindowLeft = 1500; // 100 pixels at 96 DPI
    host.s.TimerWindowTop = 750;
    tools.openTimedMute();
    ASSERT_NE(tools.timedMute(), nullptr);
    EXPECT_TRUE(tools.timedMute()->isVisible());
    EXPECT_EQ(tools.timedMute()->pos(), QPoint(100, 50));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    host.s.SettingsWindowLeft = 32000; // a monitor that is gone
    host.s.SettingsWindowTop = 32000;
    tools.openGeneralSettings();
    // Centred by the size known before the first showing, which lacks the frame.
    const QSize size = tools.generalSettings()->size();
    const QPoint centre =
        screen.topLeft() + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    EXPECT_LE((tools.generalSettings()->pos() - centre).manhattanLength(), 20);
}

TEST(ToolWindows, ClosingStoresThePositionAndEndsTheWindow)
{
    FakeToolHost host;
    ToolWindows tools(host);
    tools.openAudioProfiles();
    QPointer<FrmAudioProfiles> first = tools.audioProfiles();
    first->move(60, 40);
    tools.closeAll();
    EXPECT_EQ(host.s.ProfilesWindowLeft, 900);
    EXPECT_EQ(host.s.ProfilesWindowTop, 600);
    QTest::qWait(10);
    EXPECT_TRUE(first.isNull()) << "closed windows are gone";
    EXPECT_EQ(tools.audioProfiles(), nullptr);

    tools.openAudioProfiles();
    EXPECT_EQ(tools.audioProfiles()->pos(), QPoint(60, 40));
    EXPECT_FALSE(tools.audioProfiles()->isExpanded()) << "every opening starts folded";
}

TEST(ToolWindows, DoChecksReachesTheOpenSettingsWindow)
{
    FakeToolHost host;
    ToolWindows tools(host);
    tools.DoChecks(); // no window yet: nothing to do
    tools.openGeneralSettings();
    host.s.AlwaysOnTop = true;
    tools.DoChecks();
    EXPECT_TRUE(tools.generalSettings()->findChild<QCheckBox*>(QStringLiteral("Check1_1"))->isChecked());
    EXPECT_TRUE(host.commands.empty());
}

TEST(ToolWindows, TheKeysWindowStartsAtTheTopAtEveryOpening)
{
    FakeToolHost host;
    ToolWindows tools(host);
    tools.openControlKeysInfo();
    auto* scroll = tools.controlKeysInfo()->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    scroll->setValue(20);
    tools.openControlKeysInfo(); // already open: left as it is
    EXPECT_EQ(scroll->value(), 20);
    tools.controlKeysInfo()->close();
    QTest::qWait(10);
    tools.openControlKeysInfo();
    EXPECT_EQ(tools.controlKeysInfo()->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->value(), 0);
}

// At its start-up default a tool window is centred by its outer size (on a desktop without a window
// manager the outer size is the client size), and a window the user moved away is left where it is.
TEST(ToolWindows, AWindowAtItsDefaultIsCentredByItsOuterSize)
{
    FakeToolHost host;
    ToolWindows::centreDefaultPositions(host.s);
    ToolWindows tools(host);
    tools.openAudioProfiles();
    QWidget* window = tools.audioProfiles();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = window->frameGeometry().size();
    EXPECT_EQ(window->frameGeometry().topLeft(),
              screen.topLeft() +
                  QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    window->move(10, 20);
    QTest::qWait(20);
    EXPECT_EQ(window->pos(), QPoint(10, 20)) << "the user's place wins";
}

// The frame a shown tool window had (a title bar and borders) places the defaults of the others as the
// window manager will show them, each axis on its own (a damaged line leaves one axis at its default);
// a position the user chose stays.
TEST(ToolWindows, DefaultsOfUnshownWindowsAreCentredByTheFrameOfAShownOne)
{
    Settings s;
    ToolWindows::centreDefaultPositions(s);
    s.ColorWindowLeft = 1500;
    s.ColorWindowTop = 900;
    s.SettingsWindowLeft = 1500;
    const Settings before = s;
    const QSize frame(2, 22);
    ToolWindows::centreUnshown(s, frame);
    EXPECT_EQ(QPoint(s.TimerWindowLeft, s.TimerWindowTop),
              centredTwips(FrmTimer::designClientSize() + frame));
    EXPECT_EQ(QPoint(s.ProfilesWindowLeft, s.ProfilesWindowTop),
              centredTwips(FrmAudioProfiles::designClientSize() + frame));
    EXPECT_EQ(QPoint(s.SettingsWindowLeft, s.SettingsWindowTop),
              QPoint(1500, centredTwips(FrmSettings::designClientSize() + frame).y()));
    EXPECT_EQ(QPoint(s.ColorWindowLeft, s.ColorWindowTop),
              QPoint(before.ColorWindowLeft, before.ColorWindowTop));
}

// With no tool window shown, the frame the window manager tells places the defaults at exit; where it
// tells nothing, they stay centred by the client size.
TEST(ToolWindows, AtExitWithNoneShownTheToldFramePlacesTheDefaults)
{
    for (const std::optional<QSize> told : {std::optional<QSize>(QSize(2, 22)), std::optional<QSize>()}) {
        FakeToolHost host;
        ToolWindows::centreDefaultPositions(host.s);
        ToolWindows tools(host);
        tools.setFrameSource([told] { return told; });
        tools.closeAll();
        EXPECT_EQ(QPoint(host.s.TimerWindowLeft, host.s.TimerWindowTop),
                  centredTwips(FrmTimer::designClientSize() + told.value_or(QSize())))
            << "told " << told.has_value();
        EXPECT_EQ(QPoint(host.s.SettingsWindowLeft, host.s.SettingsWindowTop),
                  centredTwips(FrmSettings::designClientSize() + told.value_or(QSize())));
    }
}
