#include "tools/FrmSettings.h"
#include "FakeToolHost.h"
#include "ShowActive.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
struct SettingsWindow : ::testing::Test
{
    FakeToolHost host;
    std::unique_ptr<FrmSettings> window;

    void open()
    {
        window = std::make_unique<FrmSettings>(host);
        host.doChecks = [this] { window->DoChecks(); };
        ASSERT_TRUE(showActive(*window));
    }
    QCheckBox* box(int k) { return window->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(k)); }
};
} // namespace

TEST_F(SettingsWindow, AChangeMadeElsewhereUpdatesTheBoxWithoutToggling)
{
    open();
    ASSERT_FALSE(box(5)->isChecked());
    host.runCommand(Command::ShowGraduations); // CONTROL+G on the main window
    EXPECT_TRUE(box(5)->isChecked());
    EXPECT_TRUE(host.s.ShowGraduations);
    EXPECT_EQ(host.commands, std::vector<Command>{Command::ShowGraduations});
}

TEST_F(SettingsWindow, ABoxClickRunsItsCommandFromTheSettingsWindow)
{
    open();
    for (int k = 0; k < kSettingsBoxes; ++k) {
        host.commands.clear();
        host.fromSettingsAtCommand.clear();
        const bool before = host.s.*settingsBoxes()[k].setting;
        box(k)->click();
        EXPECT_EQ(host.s.*settingsBoxes()[k].setting, !before) << k;
        EXPECT_EQ(box(k)->isChecked(), !before) << k;
        ASSERT_FALSE(host.commands.empty());
        EXPECT_EQ(host.commands.front(), settingsBoxes()[k].command) << k;
        EXPECT_TRUE(host.fromSettingsAtCommand.front()) << k;
        EXPECT_FALSE(host.fromSettingsWindow) << k;
    }
}

TEST_F(SettingsWindow, AutoHideOnHidesTheMixer)
{
    open();
    box(0)->click();
    EXPECT_EQ(host.commands, (std::vector<Command>{Command::AutoHide, Command::HideMixer}));
    host.commands.clear();
    box(0)->click();
    EXPECT_EQ(host.commands, std::vector<Command>{Command::AutoHide}) << "switching it off hides nothing";
}

TEST_F(SettingsWindow, CaptionsComeFromTheMenuAndTrebleBassBoxesHideWithoutControls)
{
    host.trebBass = false;
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General Settings"));
    EXPECT_EQ(box(6)->text(), QStringLiteral("Show S&kin"));
    for (int k = 0; k < kSettingsBoxes; ++k)
        EXPECT_EQ(box(k)->isVisible(), k < 8) << k;
}

TEST_F(SettingsWindow, FocusAndPointerMoveTheHighlight)
{
    open();
    box(3)->setFocus();
    for (int k = 0; k < kSettingsBoxes; ++k)
        EXPECT_EQ(window->isHighlighted(k), k == 3);
    EXPECT_EQ(box(3)->palette().color(QPalette::Window), window->palette().color(QPalette::Highlight));

    const auto moveOver = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    moveOver(box(6));
    for (int k = 0; k < kSettingsBoxes; ++k)
        EXPECT_EQ(window->isHighlighted(k), k == 6);
    moveOver(window->findChild<QPushButton*>(QStringLiteral("Command1")));
    for (int k = 0; k < kSettingsBoxes; ++k)
        EXPECT_FALSE(window->isHighlighted(k)) << "the focused box loses it too";
}
