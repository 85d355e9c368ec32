#include "window/KeyTable.h"
#include "NativeKey.h"
#include "window/SliderKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <array>

namespace {

using A = KeyAction;
using Needs = KeyAction::Needs;
constexpr auto none = Qt::NoModifier;
constexpr auto shift = Qt::ShiftModifier;
constexpr auto ctrl = Qt::ControlModifier;
constexpr auto alt = Qt::AltModifier;
constexpr auto pad = Qt::KeypadModifier;
constexpr int kStart = 30000; // slider position before each row's key

struct KeyRow
{
    const char* label;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    KeyAction action;               // on key release
    std::optional<int> slider = {}; // the focused slider after the key press
    NativeKey native = {};          // where the row needs the key itself
};

KeyAction onOffToggle()
{
    KeyAction a = A::run(Command::OnOff);
    a.speedUpAfter = true;
    return a;
}

const KeyRow kRows[] = {
    {"F4", Qt::Key_F4, none, A::run(Command::AudioProfiles)},
    {"SHIFT+F4", Qt::Key_F4, shift, A::run(Command::ExitAndCloseSonabar)},
    {"CONTROL+F4", Qt::Key_F4, ctrl, {}},
    {"META+F4", Qt::Key_F4, Qt::MetaModifier, {}},
    {"F5", Qt::Key_F5, none, A::run(Command::WinAmp, Needs::WinAmpFile)},
    {"F6", Qt::Key_F6, none, A::run(Command::GSToolWin)},
    {"F7", Qt::Key_F7, none, A::run(Command::TimedMute)},
    {"F8", Qt::Key_F8, none, A::run(Command::BackColor)},
    {"F9", Qt::Key_F9, none, A::run(Command::WindowsVolumeControl, Needs::VolumeControlFile)},
    {"F10", Qt::Key_F10, none, A::of(A::Kind::MenuButtonRelease)},
    {"SPACEBAR", Qt::Key_Space, none, A::of(A::Kind::HideButtonRelease)},
    {"SHIFT+SPACEBAR", Qt::Key_Space, shift, {}},
    {"F11", Qt::Key_F11, none, A::run(Command::Mute)},
    {"F12", Qt::Key_F12, none, onOffToggle()},
    {"CONTROL+R", Qt::Key_R, ctrl, A::run(Command::SingleSliderMode)},
    {"CONTROL+G", Qt::Key_G, ctrl, A::run(Command::ShowGraduations)},
    {"CONTROL+K", Qt::Key_K, ctrl, A::run(Command::ShowSkin)},
    {"CONTROL+O", Qt::Key_O, ctrl, A::run(Command::AlwaysOnTop)},
    {"CONTROL+A", Qt::Key_A, ctrl, A::run(Command::AutoHide)},
    {"CONTROL+E", Qt::Key_E, ctrl, A::run(Command::SnapSlidersEvenly)},
    {"CONTROL+P", Qt::Key_P, ctrl, A::run(Command::PointedSliders)},
    {"CONTROL+T", Qt::Key_T, ctrl, A::run(Command::ShowToolTips)},
    {"CONTROL+B", Qt::Key_B, ctrl, A::run(Command::ShowTB)},
    {"CONTROL+V", Qt::Key_V, ctrl, A::run(Command::ReverseLogicTrebBass)},
    {"CONTROL+Q", Qt::Key_Q, ctrl, A::run(Command::Quiet)},
    {"CONTROL+SHIFT+Q", Qt::Key_Q, ctrl | shift, {}},
    {"CONTROL+Z", Qt::Key_Z, ctrl, A::run(Command::ZeroAllSliders)},
    {"CONTROL+M", Qt::Key_M, ctrl, A::run(Command::MuteMicrophone)},
    {"CONTROL+N", Qt::Key_N, ctrl, A::run(Command::NextOutput)},
    {"M alone", Qt::Key_M, none, {}},
    {"Q alone", Qt::Key_Q, none, {}},
    {"NUMPAD 4", Qt::Key_4, pad, A::move(-1, 0)},
    {"NUMPAD 6", Qt::Key_6, pad, A::move(1, 0)},
    {"NUMPAD 8", Qt::Key_8, pad, A::move(0, -1)},
    {"NUMPAD 2", Qt::Key_2, pad, A::move(0, 1)},
    {"NUMPAD 1", Qt::Key_1, pad, A::move(-1, 1)},
    {"NUMPAD 7", Qt::Key_7, pad, A::move(-1, -1)},
    {"NUMPAD 9", Qt::Key_9, pad, A::move(1, -1)},
    {"NUMPAD 3", Qt::Key_3, pad, A::move(1, 1)},
    {"NUMPAD 5", Qt::Key_5, pad, {}},
    {"CONTROL+NUMPAD 4", Qt::Key_4, ctrl | pad, A::move(-10, 0)},
    {"CONTROL+NUMPAD 8", Qt::Key_8, ctrl | pad, A::move(0, -10)},
    {"CONTROL+NUMPAD 1", Qt::Key_1, ctrl | pad, A::move(-10, 10)},
    {"CONTROL+NUMPAD 9", Qt::Key_9, ctrl | pad, A::move(10, -10)},
    {"CONTROL+NUMPAD 5", Qt::Key_5, ctrl | pad, {}},
    {"ALT+NUMPAD 5", Qt::Key_5, alt | pad, A::applyProfile(5)},
    {"ALT+NUMPAD 0", Qt::Key_0, alt | pad, A::applyProfile(0)},
    {"ALT+5", Qt::Key_5, alt, A::applyProfile(5)},
    {"ALT+0 by its key code", Qt::Key_0, alt, A::applyProfile(0), {}, digitRowKey(0)},
    {"ALT+1 on a layout whose key gives &", Qt::Key_Ampersand, alt, A::applyProfile(1), {}, digitRowKey(1)},
    {"ALT+9 on a layout whose key gives a c cedilla",
     Qt::Key_Ccedilla,
     alt,
     A::applyProfile(9),
     {},
     digitRowKey(9)},
    {"ALT+SHIFT+1", Qt::Key_Exclam, alt | shift, {}, {}, digitRowKey(1)},
    {"CONTROL+5", Qt::Key_5, ctrl, {}},
    {"ALT+UP", Qt::Key_Up, alt, A::move(0, -1)},
    {"ALT+DOWN", Qt::Key_Down, alt, A::move(0, 1)},
    {"ALT+LEFT", Qt::Key_Left, alt, A::move(-1, 0)},
    {"ALT+RIGHT", Qt::Key_Right, alt, A::move(1, 0)},
    {"UP", Qt::Key_Up, none, {}, kStart - 655},
    {"LEFT", Qt::Key_Left, none, {}, kStart - 655},
    {"DOWN", Qt::Key_Down, none, {}, kStart + 655},
    {"RIGHT", Qt::Key_Right, none, {}, kStart + 655},
    {"PAGE UP", Qt::Key_PageUp, none, {}, kStart - 6553},
    {"PAGE DOWN", Qt::Key_PageDown, none, {}, kStart + 6553},
    {"HOME", Qt::Key_Home, none, {}, 0},
    {"END", Qt::Key_End, none, {}, 65535},
    {"CONTROL+UP", Qt::Key_Up, ctrl, {}, kStart - 655},
    {"NUM LOCK off: NUMPAD 8", Qt::Key_Up, pad, {}, kStart - 655},
    {"NUM LOCK off: NUMPAD 3", Qt::Key_PageDown, pad, {}, kStart + 6553},
    {"NUM LOCK off: NUMPAD 7", Qt::Key_Home, pad, {}, 0},
    {"NUM LOCK off: ALT+NUMPAD 8", Qt::Key_Up, alt | pad, A::move(0, -1)},
    {"NUM LOCK off: ALT+NUMPAD 4", Qt::Key_Left, alt | pad, A::move(-1, 0)},
    {"NUM LOCK off: NUMPAD 5", Qt::Key_Clear, pad, {}},
    {"NUM LOCK off: ALT+NUMPAD 5", Qt::Key_Clear, alt | pad, {}},
};

const KeyConditions kEverything{.specialControl = true, .trebBassAvailable = true};

} // namespace

TEST(KeyTable, EveryRowGivesItsActionOnReleaseAndItsSliderStepOnPress)
{
    for (const KeyRow& row : kRows) {
        const KeyStroke key =
            KeyStrokeFromQt(row.qtKey, row.modifiers, row.native.scanCode, row.native.virtualKey);
        EXPECT_EQ(KeyTableAction(key, kEverything), row.action) << row.label;
        EXPECT_EQ(sliderKeyStep(key, kStart), row.slider) << row.label;
    }
}

// xdotool's "key ctrl+q" and many users let go of the modifier before the key: the release then carries
// no modifier, and the command still belongs to the modifiers held while the key went down.
TEST(KeyTable, EveryRowActsAlikeWhicheverIsReleasedFirst)
{
    const Qt::KeyboardModifiers held = shift | ctrl | alt | Qt::MetaModifier;
    for (const KeyRow& row : kRows) {
        for (bool modifierFirst : {false, true}) {
            KeyChords chords;
            const NativeKey& n = row.native;
            chords.press(KeyStrokeFromQt(row.qtKey, row.modifiers, n.scanCode, n.virtualKey), n.scanCode,
                         false);
            const Qt::KeyboardModifiers atRelease = modifierFirst ? row.modifiers & ~held : row.modifiers;
            const KeyStroke released = chords.release(
                KeyStrokeFromQt(row.qtKey, atRelease, n.scanCode, n.virtualKey), n.scanCode, false);
            EXPECT_EQ(KeyTableAction(released, kEverything), row.action)
                << row.label << (modifierFirst ? ", modifier released first" : ", key released first");
        }
    }
}

TEST(KeyChords, AKeyKeepsTheModifiersOfItsOwnPressOnly)
{
    KeyChords chords;
    // Q went down alone; CONTROL came later and is still held at Q's release: plain Q.
    chords.press(KeyStrokeFromQt(Qt::Key_Q, none), 24, false);
    EXPECT_EQ(chords.release(KeyStrokeFromQt(Qt::Key_Q, ctrl), 24, false).modifiers, KeyState::None);
    // An auto-repeated press after ALT was let go keeps ALT; the repeat's release forgets nothing.
    chords.press(KeyStrokeFromQt(Qt::Key_3, alt, 12), 12, false);
    chords.press(KeyStrokeFromQt(Qt::Key_3, none, 12), 12, true);
    EXPECT_EQ(chords.release(KeyStrokeFromQt(Qt::Key_3, none, 12), 12, true).modifiers, KeyState::Alt);
    EXPECT_EQ(chords.release(KeyStrokeFromQt(Qt::Key_3, none, 12), 12, false).modifiers, KeyState::Alt);
    // Once released, the key is forgotten: a release never pressed here keeps its own modifiers.
    EXPECT_EQ(chords.release(KeyStrokeFromQt(Qt::Key_3, none, 12), 12, false).modifiers, KeyState::None);
    EXPECT_EQ(chords.release(KeyStrokeFromQt(Qt::Key_F4, shift), 0, false).modifiers, KeyState::Shift);
}

// One release event seen by several filters on its way up (a control that ignores it, its parents).
TEST(KeyChords, OneReleaseEventSeenTwiceKeepsTheChordOfItsPress)
{
    KeyChords chords;
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, none, 24, 0, 0);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Q, ctrl, 24, 0, 0);
    chords.press(press);
    EXPECT_EQ(chords.release(release).modifiers, KeyState::None);
    EXPECT_EQ(chords.release(release).modifiers, KeyState::None) << "the same event again";
    const QKeyEvent another(QEvent::KeyRelease, Qt::Key_Q, ctrl, 24, 0, 0);
    EXPECT_EQ(chords.release(another).modifiers, KeyState::Control) << "a release never pressed here";
    chords.press(press);
    EXPECT_EQ(chords.release(another).modifiers, KeyState::None) << "a new press starts afresh";
}

TEST(KeyTable, GuardedKeysDoNothingWithoutTheirControls)
{
    const KeyConditions nothing;
    for (int qtKey : {Qt::Key_F12, Qt::Key_B, Qt::Key_V}) {
        const auto mods = qtKey == Qt::Key_F12 ? none : ctrl;
        EXPECT_EQ(KeyTableAction(KeyStrokeFromQt(qtKey, mods), nothing), KeyAction{}) << qtKey;
    }
    EXPECT_EQ(KeyTableAction(KeyStrokeFromQt(Qt::Key_B, ctrl), {.trebBassAvailable = true}),
              A::run(Command::ShowTB));
}

TEST(KeyTable, OnlyARealReleaseRuns)
{
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, alt);
    const QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Right, alt, QString(), true);
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, alt);
    EXPECT_EQ(KeyReleaseAction(release, {}), A::move(1, 0));
    EXPECT_EQ(KeyReleaseAction(repeated, {}), KeyAction{}) << "holding ALT+RIGHT moves once, on release";
    EXPECT_EQ(KeyReleaseAction(press, {}), KeyAction{});
}

TEST(SliderKeys, StepsStayWithinTheRange)
{
    const struct
    {
        int qtKey;
        int from;
        int to;
    } rows[] = {
        {Qt::Key_Up, 300, 0},         {Qt::Key_PageUp, 6000, 0},
        {Qt::Key_Down, 65300, 65535}, {Qt::Key_PageDown, 60000, 65535},
        {Qt::Key_Up, 0, 0},           {Qt::Key_End, 65535, 65535},
    };
    for (const auto& r : rows)
        EXPECT_EQ(sliderKeyStep(KeyStrokeFromQt(r.qtKey, none), r.from), r.to)
            << r.qtKey << " from " << r.from;
}
