#include "tools/FrmColor.h"
#include "FakeToolHost.h"
#include "ShowActive.h"
#include "tools/ClickLabel.h"
#include "tools/ShapeBox.h"
#include "tools/logic/ColourValue.h"

#include <QApplication>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {
struct ColorWindow : ::testing::Test
{
    FakeToolHost host;
    std::unique_ptr<FrmColor> window;

    void open()
    {
        window = std::make_unique<FrmColor>(host);
        ASSERT_TRUE(showActive(*window));
    }
    QSlider* slider(int k) { return window->findChild<QSlider*>(QStringLiteral("SldrRGB_%1").arg(k)); }
    QRadioButton* option(int k)
    {
        return window->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(k));
    }
    ClickLabel* label(int k) { return window->findChild<ClickLabel*>(QStringLiteral("Label1_%1").arg(k)); }
    QColor preview() { return window->findChild<ShapeBox*>(QStringLiteral("PicColor"))->fillColor(); }
};
} // namespace

TEST_F(ColorWindow, TheDefaultColourOpensOnDefault)
{
    host.checks[Command::BackColor] = true;
    open();
    EXPECT_TRUE(option(1)->isChecked());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(slider(k)->isEnabled());
        EXPECT_EQ(slider(k)->value(), -192);
        EXPECT_FALSE(label(k)->text().contains(u'&'));
    }
    EXPECT_FALSE(host.commandChecked(Command::BackColor));
    EXPECT_EQ(host.s.BackColor, Settings::kSystemButtonFace);
}

TEST_F(ColorWindow, ACustomColourOpensWithItsComponents)
{
    host.s.BackColor = 0x00336699; // red 153, green 102, blue 51
    open();
    EXPECT_EQ(slider(0)->value(), -153);
    EXPECT_EQ(slider(1)->value(), -102);
    EXPECT_EQ(slider(2)->value(), -51);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(preview(), QColor(153, 102, 51));
    EXPECT_EQ(host.s.BackColor, 0x00336699);
    EXPECT_EQ(host.backgrounds.back(), 0x00336699);
    EXPECT_TRUE(host.commandChecked(Command::BackColor));
    EXPECT_EQ(label(1)->text(), QStringLiteral("&Green"));
}

TEST_F(ColorWindow, DefaultThenCustomStartsFrom192)
{
    host.s.BackColor = 0x00336699;
    open();
    option(1)->click();
    EXPECT_EQ(host.s.BackColor, Settings::kSystemButtonFace);
    EXPECT_FALSE(host.commandChecked(Command::BackColor));
    option(0)->click();
    EXPECT_EQ(host.s.BackColor, 0x00C0C0C0);
    EXPECT_EQ(preview(), QColor(192, 192, 192));
    EXPECT_TRUE(host.commandChecked(Command::BackColor));
}

TEST_F(ColorWindow, ReLayoutComesOnceAfterTheLastMovementUnlessClosed)
{
    for (bool closeEarly : {false, true}) {
        host.s.BackColor = 0x00336699;
        open();
        QTest::qWait(FrmColor::kRelayoutDelayMs + 100); // let the opening's own timer run out
        const int before = host.relayouts;
        slider(0)->setValue(-10);
        slider(0)->setValue(-20);
        slider(0)->setValue(-30);
        EXPECT_EQ(host.s.BackColor, 0x0033661E) << "the colour follows at once";
        EXPECT_EQ(host.relayouts, before);
        EXPECT_TRUE(window->isRelayoutPending());
        if (closeEarly) {
            window->close();
            EXPECT_FALSE(window->isRelayoutPending());
            QTest::qWait(FrmColor::kRelayoutDelayMs + 200);
            EXPECT_EQ(host.relayouts, before);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.relayouts > before; }, 3000));
            QTest::qWait(FrmColor::kRelayoutDelayMs + 100);
            EXPECT_EQ(host.relayouts, before + 1) << "once for the three movements";
        }
    }
}

TEST_F(ColorWindow, LabelClickFocusesItsSliderAndUpBrightens)
{
    host.s.BackColor = 0x00336699;
    open();
    emit label(1)->clicked();
    ASSERT_TRUE(slider(1)->hasFocus());
    QTest::keyClick(slider(1), Qt::Key_Up);
    EXPECT_EQ(slider(1)->value(), -103);
    QTest::keyClick(slider(1), Qt::Key_PageUp);
    EXPECT_EQ(slider(1)->value(), -108);
    EXPECT_EQ(host.s.BackColor, 0x00336C99);
}

// &H80000005 names the system's window colour; its low bytes are no colour of their own.
TEST_F(ColorWindow, ASystemColourOpensWithTheComponentsItShows)
{
    host.s.BackColor = static_cast<std::int32_t>(0x80000005);
    const QColor shown = QApplication::palette().color(QPalette::Base);
    open();
    EXPECT_EQ(preview(), shown);
    EXPECT_EQ(slider(0)->value(), -shown.red());
    EXPECT_EQ(slider(1)->value(), -shown.green());
    EXPECT_EQ(slider(2)->value(), -shown.blue());
    EXPECT_TRUE(option(0)->isChecked());
    QTest::keyClick(window.get(), Qt::Key_Return); // OK
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(host.s.BackColor, static_cast<std::int32_t>(0x80000005))
        << "opened and closed without a change, the system colour stays the system's";
}
