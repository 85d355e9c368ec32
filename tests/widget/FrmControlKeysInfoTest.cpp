#include "tools/FrmControlKeysInfo.h"
#include "ShowActive.h"
#include "tools/logic/ControlKeysText.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

TEST(ControlKeysInfo, TheLines)
{
    FrmControlKeysInfo window;
    const QString text = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), kControlKeysLines);
    EXPECT_FALSE(text.endsWith(u'\n'));
    EXPECT_EQ(lines[0],
              QStringLiteral("TAB ................ Rotates the selected slider and device-icon forward."));
    EXPECT_EQ(lines[17],
              QStringLiteral("F12 ................ Toggle special-control on/off. eg. stereo enhancement"));
    EXPECT_EQ(lines[30], QStringLiteral("CONTROL+M .......... Toggle microphone mute on/off."));
    EXPECT_EQ(lines[31], QStringLiteral("CONTROL+N .......... Next output device becomes the default."));
    EXPECT_EQ(lines[36],
              QStringLiteral("ALT+4 .............. Load user audio profile number 4 ...... the ALT "));
    EXPECT_EQ(lines[41],
              QStringLiteral("ALT+9 .............. Load user audio profile number 9 ...... nine.   "));
    EXPECT_EQ(lines[60], QStringLiteral("CONTROL+NUMPAD 8 ... Move Sonabar up ten pixels."));
    EXPECT_EQ(lines[61], QStringLiteral("CONTORL+NUMPAD 9 ... Move Sonabar up and to the right ten pixels."));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sonabar's Control Keys") + QString(58, u' ') +
                                        QStringLiteral("(Press ESCAPE to exit)"));
    EXPECT_EQ(window.size(), QSize(553, 157));
}

TEST(ControlKeysInfo, ScrollsByTwelvePixelLinesToTheLast)
{
    FrmControlKeysInfo window;
    auto* scroll = window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(label->y(), 0);
    scroll->setValue(scroll->maximum());
    EXPECT_EQ(scroll->maximum(), kControlKeysLines - 13);
    EXPECT_EQ(label->y(), -12 * (kControlKeysLines - 13));
    // The last line must be in the 157-pixel view.
    EXPECT_LE(label->y() + (kControlKeysLines - 1) * 12 + 12, 157);
}

TEST(ControlKeysInfo, ClosingKeys)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_X}) {
        FrmControlKeysInfo window;
        ASSERT_TRUE(showActive(window));
        QWidget* target = window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        target->setFocus();
        QTest::keyClick(target, key);
        EXPECT_FALSE(window.isVisible()) << key;
    }
    FrmControlKeysInfo window;
    ASSERT_TRUE(showActive(window));
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(window.isVisible());
}
