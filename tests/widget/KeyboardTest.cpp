// The key table on the real main window: every key release reaches it, whichever slider has the focus
// and while the pop-up menu is open; TAB and SHIFT+TAB move the focus over the shown strips.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "mixer/ValueScale.h"
#include "session/ProfileString.h"
#include "tools/FrmAudioProfiles.h"
#include "tools/ToolWindows.h"
#include "window/PicBox.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr auto none = Qt::NoModifier;
constexpr auto shift = Qt::ShiftModifier;
constexpr auto ctrl = Qt::ControlModifier;
constexpr auto alt = Qt::AltModifier;
constexpr auto pad = Qt::KeypadModifier;

StripSlider* focusedSlider()
{
    return qobject_cast<StripSlider*>(QApplication::focusWidget());
}

void settle(FrmMxr& w)
{
    probe(w).TmrRapid()->stop();
    probe(w).TmrRefresh()->setInterval(600);
}

} // namespace

TEST(KeyRelease, ActsOnceOnTheReleaseNeitherOnThePressNorOnARepeat)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    probe(w).SldrVol(2)->setFocus(Qt::TabFocusReason);
    QTest::keyPress(probe(w).SldrVol(2), Qt::Key_F11);
    EXPECT_FALSE(probe(w).ChkMute(0)->isChecked());
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F11, none, QString(), true);
    QApplication::sendEvent(probe(w).SldrVol(2), &repeat);
    EXPECT_FALSE(probe(w).ChkMute(0)->isChecked());
    QTest::keyRelease(probe(w).SldrVol(2), Qt::Key_F11);
    EXPECT_TRUE(probe(w).ChkMute(0)->isChecked());
}

TEST(KeyRelease, RunsTheCommandsOfTheTableFromAnySlider)
{
    struct Case
    {
        const char* label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool(MixerWindowFixture&)> state; // what the key changes
    };
    const auto setting = [](bool Settings::*flag) {
        return [flag](MixerWindowFixture& f) { return f.state.settings.*flag; };
    };
    const Case cases[] = {
        {"F4", Qt::Key_F4, none, [](auto& f) { return f.window->tools().audioProfiles() != nullptr; }},
        {"F6", Qt::Key_F6, none, [](auto& f) { return f.window->tools().generalSettings() != nullptr; }},
        {"F7", Qt::Key_F7, none, [](auto& f) { return f.window->tools().timedMute() != nullptr; }},
        {"F8", Qt::Key_F8, none, [](auto& f) { return f.window->tools().backColor() != nullptr; }},
        {"SHIFT+F4", Qt::Key_F4, shift, [](auto& f) { return probe(*f.window).TmrKillMe()->isActive(); }},
        {"CONTROL+R", Qt::Key_R, ctrl, setting(&Settings::SingleSliderMode)},
        {"CONTROL+G", Qt::Key_G, ctrl, setting(&Settings::ShowGraduations)},
        {"CONTROL+E", Qt::Key_E, ctrl, setting(&Settings::SpaceSlidersEvenly)},
        {"CONTROL+T", Qt::Key_T, ctrl, setting(&Settings::ShowToolTips)},
        {"CONTROL+Z", Qt::Key_Z, ctrl, [](auto& f) { return probe(*f.window).SldrVol(1)->value() == 65535; }},
    };
    for (const Case& c : cases) {
        MixerWindowFixture f(VirtualMixer::speakers(2));
        FrmMxr& w = *f.window;
        probe(w).SldrVol(1)->setValue(1000);
        probe(w).SldrVol(2)->setFocus(Qt::TabFocusReason);
        const bool before = c.state(f);
        QTest::keyClick(probe(w).SldrVol(2), c.key, c.modifiers | alt);
        EXPECT_EQ(c.state(f), before) << c.label << " with ALT as well";
        QTest::keyClick(probe(w).SldrVol(2), c.key, c.modifiers);
        EXPECT_NE(c.state(f), before) << c.label;
        probe(w).TmrKillMe()->stop();
    }
}

TEST(KeyRelease, DeviceKeysActOnlyWhereTheirControlsExist)
{
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        MixerWindowFixture f(VirtualMixer::speakers(1, present, present, present));
        FrmMxr& w = *f.window;
        StripSlider* slider = probe(w).SldrVol(0);
        settle(w);
        QTest::keyClick(slider, Qt::Key_F12);
        EXPECT_EQ(probe(w).ChkOnOff()->isChecked(), present);
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), present ? 20 : 600);
        QTest::keyClick(slider, Qt::Key_B, ctrl);
        EXPECT_EQ(f.state.settings.ShowTrebBass, present);
        QTest::keyClick(slider, Qt::Key_V, ctrl);
        EXPECT_EQ(f.state.settings.ReverseTrebBassLogic, present);
        // No player and no volume control under the test's root: F5 and F9 do nothing.
        QTest::keyClick(slider, Qt::Key_F5);
        QTest::keyClick(slider, Qt::Key_F9);
    }
}

TEST(KeyRelease, MovesTheWindowByThePixelAndLeavesTheSliderAlone)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint move;
    };
    const Case cases[] = {
        {Qt::Key_Left, alt, {-1, 0}},      {Qt::Key_Right, alt, {1, 0}},
        {Qt::Key_Up, alt, {0, -1}},        {Qt::Key_Down, alt, {0, 1}},
        {Qt::Key_4, pad, {-1, 0}},         {Qt::Key_6, pad, {1, 0}},
        {Qt::Key_8, pad, {0, -1}},         {Qt::Key_2, pad, {0, 1}},
        {Qt::Key_1, pad, {-1, 1}},         {Qt::Key_7, pad, {-1, -1}},
        {Qt::Key_9, pad, {1, -1}},         {Qt::Key_3, pad, {1, 1}},
        {Qt::Key_4, ctrl | pad, {-10, 0}}, {Qt::Key_8, ctrl | pad, {0, -10}},
        {Qt::Key_3, ctrl | pad, {10, 10}}, {Qt::Key_5, pad, {0, 0}},
        {Qt::Key_5, ctrl | pad, {0, 0}},
    };
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    StripSlider* slider = probe(w).SldrVol(1);
    slider->setFocus(Qt::TabFocusReason);
    slider->setValue(30000);
    for (const Case& c : cases) {
        const QPoint before = w.pos();
        QTest::keyClick(slider, c.key, c.modifiers);
        EXPECT_EQ(w.pos() - before, c.move) << c.key << " " << c.modifiers;
        EXPECT_EQ(slider->value(), 30000) << c.key << " " << c.modifiers;
    }
    const QPoint before = w.pos();
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(slider->value(), 30000 - 655);
    EXPECT_EQ(w.pos(), before);
}

TEST(KeyRelease, AltDigitsLoadTheirProfile)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) {
        s.ProfileSlots[3] =
            formatProfile(QStringLiteral("Three"), {{50, false}, {20, true}, {0, false}, {0, false}});
        s.ProfileSlots[7] =
            formatProfile(QStringLiteral("Seven"), {{70, true}, {10, false}, {0, false}, {0, false}});
    });
    FrmMxr& w = *f.window;
    QTest::keyClick(probe(w).SldrVol(0), Qt::Key_3, alt);
    EXPECT_EQ(probe(w).SldrVol(0)->value(), ValueScale::positionFromPercent(50));
    EXPECT_EQ(probe(w).SldrVol(1)->value(), ValueScale::positionFromPercent(20));
    EXPECT_TRUE(probe(w).ChkMute(1)->isChecked());
    QTest::keyClick(probe(w).SldrVol(0), Qt::Key_7, alt | pad);
    EXPECT_EQ(probe(w).SldrVol(0)->value(), ValueScale::positionFromPercent(70));
    EXPECT_TRUE(probe(w).ChkMute(0)->isChecked());
    EXPECT_FALSE(probe(w).ChkMute(1)->isChecked());
}

TEST(KeyRelease, F10OpensTheMenuAndSpacebarHidesTheMixerFromTheSelectedSlider)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    ASSERT_EQ(f.state.settings.SelectedSlider, 0);
    QTest::keyClick(probe(w).SldrVol(0), Qt::Key_F10);
    EXPECT_TRUE(probe(w).MnuPopUp()->isVisible());
    probe(w).MnuPopUp()->hide();
    QTest::keyClick(probe(w).SldrVol(0), Qt::Key_Space);
    EXPECT_TRUE(w.isHidden());
    EXPECT_FALSE(f.state.settings.MixerVisible);
    EXPECT_TRUE(w.action(Command::RestoreMixer)->isEnabled());
}

TEST(KeyRelease, KeysActWhileThePopUpMenuIsOpenOnTheShownMixer)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    w.showPopupMenu();
    ASSERT_TRUE(probe(w).MnuPopUp()->isVisible());
    QTest::keyClick(probe(w).MnuPopUp(), Qt::Key_F11);
    EXPECT_TRUE(probe(w).ChkMute(0)->isChecked());
    probe(w).MnuSettings()->popup(QPoint(10, 10));
    QTest::keyClick(probe(w).MnuSettings(), Qt::Key_E, ctrl);
    EXPECT_TRUE(f.state.settings.SpaceSlidersEvenly);
    probe(w).MnuSettings()->hide();
    QTest::keyClick(probe(w).MnuPopUp(), Qt::Key_F10);
    EXPECT_TRUE(probe(w).MnuPopUp()->isVisible());
    probe(w).MnuPopUp()->hide();

    w.session().run(Command::HideMixer);
    w.showPopupMenu(); // as from the tray
    QTest::keyClick(probe(w).MnuPopUp(), Qt::Key_F11);
    EXPECT_TRUE(probe(w).ChkMute(0)->isChecked());
    probe(w).MnuPopUp()->hide();
}

TEST(FocusKeys, TabAndShiftTabStepOverTheShownStripsAndWrapAround)
{
    auto d = VirtualMixer::speakers(3);
    d.destinations[0].sources[1].controls.clear(); // strip 2 has no slider
    MixerWindowFixture f(std::move(d));
    FrmMxr& w = *f.window;
    ASSERT_EQ(focusedSlider(), probe(w).SldrVol(0));
    for (int expected : {1, 3, 0}) {
        QTest::keyClick(focusedSlider(), Qt::Key_Tab);
        EXPECT_EQ(focusedSlider(), probe(w).SldrVol(expected));
        EXPECT_EQ(f.state.settings.SelectedSlider, expected);
    }
    QTest::keyClick(focusedSlider(), Qt::Key_Backtab, shift);
    EXPECT_EQ(focusedSlider(), probe(w).SldrVol(3));

    w.session().run(Command::SingleSliderMode);
    QTest::keyClick(focusedSlider(), Qt::Key_Tab);
    EXPECT_EQ(f.state.settings.SelectedSlider, 0);
    EXPECT_EQ(probe(w).PicGang(0)->x(), 11);
    EXPECT_EQ(probe(w).PicGang(3)->x(), -25);
}

// As xdotool's "key ctrl+q" sends them: the modifier goes up before the key, so the key's release
// carries no modifier. The chord is the one held while the key went down.
TEST(KeyRelease, ChordsActAlsoWhenTheModifierIsLetGoFirst)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) {
        s.ProfileSlots[3] = formatProfile(QStringLiteral("Three"), {{50, false}, {20, true}});
    });
    FrmMxr& w = *f.window;
    StripSlider* slider = probe(w).SldrVol(0);
    slider->setValue(0);
    const auto chord = [](QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyPress(target, key, modifiers);
        QTest::keyRelease(target, key, Qt::NoModifier);
    };
    chord(slider, Qt::Key_Q, ctrl);
    EXPECT_EQ(probe(w).SldrVol(0)->value(), ValueScale::positionFromPercent(20)) << "CONTROL+Q: Quiet";
    chord(slider, Qt::Key_3, alt);
    EXPECT_EQ(probe(w).SldrVol(1)->value(), ValueScale::positionFromPercent(20)) << "ALT+3: profile 3";
    EXPECT_TRUE(probe(w).ChkMute(1)->isChecked());
    w.showPopupMenu();
    chord(probe(w).MnuPopUp(), Qt::Key_E, ctrl);
    EXPECT_TRUE(f.state.settings.SpaceSlidersEvenly) << "CONTROL+E with the menu open";
    probe(w).MnuPopUp()->hide();
    chord(slider, Qt::Key_F4, shift);
    EXPECT_TRUE(probe(w).TmrKillMe()->isActive()) << "SHIFT+F4: exit";
    probe(w).TmrKillMe()->stop();
}

// A modifier that goes down while the key is held does not make a chord of it (X: press of Q with state
// 0x10, release with 0x14). The release passes the slider, the surface and the window, each of which
// sees it, and none may act as if CONTROL had been held at the press.
TEST(KeyRelease, AModifierPressedAfterTheKeyMakesNoChord)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    StripSlider* slider = probe(w).SldrVol(0);
    slider->setFocus(Qt::TabFocusReason);
    slider->setValue(ValueScale::positionFromPercent(50));
    const auto late = [&](Qt::Key key, Qt::Key modifier, Qt::KeyboardModifiers held) {
        QTest::keyPress(slider, key);
        QTest::keyPress(slider, modifier, held);
        QTest::keyRelease(slider, key, held);
        QTest::keyRelease(slider, modifier);
    };
    late(Qt::Key_Q, Qt::Key_Control, ctrl);
    EXPECT_EQ(slider->value(), ValueScale::positionFromPercent(50)) << "Q, then CONTROL: no Quiet";
    late(Qt::Key_R, Qt::Key_Control, ctrl);
    EXPECT_FALSE(f.state.settings.SingleSliderMode) << "R, then CONTROL";
    late(Qt::Key_F4, Qt::Key_Shift, shift);
    EXPECT_FALSE(probe(w).TmrKillMe()->isActive()) << "F4, then SHIFT: no exit";
    probe(w).TmrKillMe()->stop();
}

// The mixer's own menu opened from the tray while another window is active is not the mixer's keyboard.
TEST(KeyRelease, KeysDoNothingForTheMixerWhileAToolWindowIsActive)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    QTest::keyClick(probe(w).SldrVol(0), Qt::Key_F4);
    QWidget* profiles = w.tools().audioProfiles();
    ASSERT_TRUE(profiles);
    ASSERT_TRUE(QTest::qWaitForWindowActive(profiles));
    w.showPopupMenu(); // as the tray opens it
    ASSERT_TRUE(probe(w).MnuPopUp()->isVisible());
    QTest::keyClick(probe(w).MnuPopUp(), Qt::Key_Space);
    QTest::keyClick(probe(w).MnuPopUp(), Qt::Key_F11);
    EXPECT_TRUE(w.isVisible()) << "SPACEBAR hid the mixer behind the profiles window";
    EXPECT_FALSE(probe(w).ChkMute(0)->isChecked());
    probe(w).MnuPopUp()->hide();
}
