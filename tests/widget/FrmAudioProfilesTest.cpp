#include "tools/FrmAudioProfiles.h"
#include "FakeToolHost.h"
#include "NativeKey.h"
#include "ShowActive.h"
#include "session/ProfileString.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
struct ProfilesWindow : ::testing::Test
{
    FakeToolHost host;
    FrmAudioProfiles window{host};

    void SetUp() override { ASSERT_TRUE(showActive(window)); }
    template <class T> T* control(const QString& name) { return window.findChild<T*>(name); }
    QLineEdit* nameBox(int k) { return control<QLineEdit>(QStringLiteral("TxtName_%1").arg(k)); }
    QPushButton* button(const char* kind, int k)
    {
        return control<QPushButton>(QStringLiteral("%1_%2").arg(kind).arg(k));
    }
};
} // namespace

TEST_F(ProfilesWindow, AltDigitLoadsTheSlotOnlyWithAltAlone)
{
    host.s.ProfileSlots[5] = QStringLiteral("Five") + QChar(kProfileBullet) + QChar(kProfileDot) + "080" +
                             QChar(kProfileDot) + "1";
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool loads;
    };
    const Case cases[] = {
        {Qt::AltModifier, true},
        {Qt::AltModifier | Qt::KeypadModifier, true},
        {Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::ShiftModifier | Qt::AltModifier, false},
        {Qt::NoModifier, false},
    };
    nameBox(2)->setFocus();
    for (const Case& c : cases) {
        host.slider.fill(0);
        host.mute.fill(false);
        nameBox(2)->setFocus();
        nameBox(2)->setText(QStringLiteral("two"));
        QTest::keyClick(nameBox(2), Qt::Key_5, c.modifiers);
        EXPECT_EQ(host.sliderValue(0), c.loads ? sliderForLevel(80) : 0) << int(c.modifiers);
        EXPECT_EQ(host.muteBox(0), c.loads) << int(c.modifiers);
        EXPECT_EQ(host.sliderValue(1), c.loads ? 65535 : 0) << "strips without an entry go to level 0";
        if (c.loads) {
            EXPECT_EQ(nameBox(2)->text(), QStringLiteral("two")) << "ALT+digit types nothing";
            EXPECT_TRUE(button("CmdUse", 5)->hasFocus() || control<QPushButton>("Command1")->hasFocus());
        }
    }
}

// ALT let go before the digit, and a layout whose digit row gives other characters (AZERTY: "(" on the
// key of 5, "ç" on the key of 9).
TEST_F(ProfilesWindow, AltDigitGoesByTheKeysPositionAndTheModifiersOfItsPress)
{
    for (int slot : {5, 9})
        host.s.ProfileSlots[slot] = formatProfile(QStringLiteral("Slot"), {{10 * slot, false}});
    const struct
    {
        Qt::Key key;
        NativeKey native;
        int slot;
    } cases[] = {
        {Qt::Key_5, {}, 5}, {Qt::Key_ParenLeft, digitRowKey(5), 5}, {Qt::Key_Ccedilla, digitRowKey(9), 9}};
    for (const auto& c : cases) {
        host.slider.fill(0);
        nameBox(2)->setFocus();
        const NativeKey& n = c.native;
        const QString text = n.scanCode ? QString(QChar(c.key)) : QStringLiteral("5");
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::AltModifier, n.scanCode, n.virtualKey, 0, text);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, n.scanCode, n.virtualKey, 0, text);
        QApplication::sendEvent(nameBox(2), &press);
        QApplication::sendEvent(nameBox(2), &release);
        EXPECT_EQ(host.sliderValue(0), sliderForLevel(10 * c.slot)) << c.key;
    }
}

TEST_F(ProfilesWindow, LoadingANeverSavedSlotChangesNothingAndDoesNotPulse)
{
    host.slider.fill(1000);
    button("CmdUse", 4)->click();
    QTest::qWait(100);
    EXPECT_EQ(host.sliderValue(0), 1000);
    EXPECT_EQ(button("CmdUse", 4)->palette().color(QPalette::Button).green(),
              button("CmdUse", 5)->palette().color(QPalette::Button).green());
}

TEST_F(ProfilesWindow, LoadPulsesGreenAndSavePulsesRedThenBothRecover)
{
    host.s.ProfileSlots[3] = formatProfile(QStringLiteral("Three"), {{30, false}});
    for (const char* kind : {"CmdUse", "CmdSave"}) {
        QPushButton* b = button(kind, 3);
        const QColor rest = b->palette().color(QPalette::Button);
        b->click();
        const bool save = QByteArray(kind) == "CmdSave";
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QColor c = b->palette().color(QPalette::Button);
            return save ? c.red() > 230 && c.green() == 192 : c.green() > 230 && c.red() == 192;
        })) << kind;
        EXPECT_TRUE(QTest::qWaitFor([&] { return b->palette().color(QPalette::Button) == rest; })) << kind;
    }
}

TEST_F(ProfilesWindow, SaveCleansTheNameInTheBoxAndTheSlot)
{
    struct Case
    {
        int slot;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {0, "", "Default Profile"},
        {4, " ", "User Profile 4"},
        {1, "2nd", "_2nd"},
        {2, QString(36, u'n'), QString(35, u'n')},
    };
    for (const Case& c : cases) {
        nameBox(c.slot)->setText(c.typed);
        button("CmdSave", c.slot)->click();
        EXPECT_EQ(nameBox(c.slot)->text(), c.shown);
        EXPECT_EQ(profileName(host.s.ProfileSlots[c.slot]), c.shown);
        EXPECT_TRUE(control<QPushButton>("Command1")->hasFocus());
    }
}

TEST_F(ProfilesWindow, TypedForbiddenKeysAndTheThirtySeventhAreRefused)
{
    QLineEdit* box = nameBox(1);
    box->setFocus();
    box->setText(QStringLiteral("abc"));
    const QColor rest = box->palette().color(QPalette::Base);
    for (char key : {',', ':', '"', '\r'}) {
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), QStringLiteral("abc")) << key;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->palette().color(QPalette::Base).green() < 128; }))
        << "flashes red";
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->palette().color(QPalette::Base) == rest; }));

    box->setText(QString(35, u'x'));
    QTest::keyClick(box, 'y');
    EXPECT_EQ(box->text().size(), 36);
    QTest::keyClick(box, 'z');
    EXPECT_EQ(box->text(), QString(35, u'x')) << "at 36 characters a letter deletes the one before the caret";
}

TEST_F(ProfilesWindow, PastedForbiddenCharactersNeverReachTheSlot)
{
    QLineEdit* box = nameBox(7);
    box->clear();
    QApplication::clipboard()->setText(QStringLiteral("Night, \"loud\"\r\nmix;\u2022\u00B7|end"));
    box->paste();
    ASSERT_FALSE(box->text().isEmpty());
    button("CmdSave", 7)->click();
    const QString slot = host.s.ProfileSlots[7];
    for (QChar c : QStringLiteral(",\"\r\n;|"))
        EXPECT_FALSE(slot.contains(c)) << int(c.unicode());
    EXPECT_EQ(slot.count(QChar(kProfileBullet)), 1);
    EXPECT_TRUE(profileName(slot).startsWith(QStringLiteral("Night loud")));
    EXPECT_EQ(box->text(), profileName(slot));
}

TEST_F(ProfilesWindow, ActivationMirrorsAndCheck1Toggles)
{
    host.s.StartWithDefaultProfile = true;
    host.s.ProfileSlots[3] = QStringLiteral("Stored") + QChar(kProfileBullet);
    nameBox(3)->setText(QStringLiteral("typed, not saved"));
    window.onActivated();
    auto* check = control<QCheckBox>("Check1");
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(host.s.StartWithDefaultProfile) << "activation does not toggle";
    EXPECT_FALSE(host.commandChecked(Command::AudioProfiles));
    EXPECT_EQ(nameBox(3)->text(), QStringLiteral("Stored"));

    check->click();
    EXPECT_FALSE(host.s.StartWithDefaultProfile);
    EXPECT_FALSE(host.commandChecked(Command::AudioProfiles));
    check->click();
    EXPECT_TRUE(host.s.StartWithDefaultProfile);
    EXPECT_TRUE(host.commandChecked(Command::AudioProfiles));
}

TEST_F(ProfilesWindow, HelpButtonFoldsAndUnfolds)
{
    auto* help = control<QPushButton>("Command2");
    const QString collapsed = help->text();
    EXPECT_EQ(window.height(), 233);
    help->click();
    EXPECT_EQ(window.height(), 427);
    EXPECT_TRUE(window.isExpanded());
    EXPECT_NE(help->text(), collapsed);
    help->click();
    EXPECT_EQ(window.height(), 233);
    EXPECT_EQ(help->text(), collapsed);
}

TEST_F(ProfilesWindow, CloseStoresThePositionInTwips)
{
    window.move(200, 120);
    QTest::qWait(20);
    const QPoint at = window.pos();
    control<QPushButton>("Command1")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(host.s.ProfilesWindowLeft, at.x() * 15);
    EXPECT_EQ(host.s.ProfilesWindowTop, at.y() * 15);
}
