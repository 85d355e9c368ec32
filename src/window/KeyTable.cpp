#include "window/KeyTable.h"

#include <QKeyEvent>
#include <array>
#include <vector>

namespace {

using Kind = KeyAction::Kind;
using Needs = KeyAction::Needs;

enum class Guard
{
    Always,
    SpecialControl,
    TrebBass
};

struct Row
{
    int modifiers;
    int virtualKey;
    KeyAction action;
    Guard guard = Guard::Always;
};

KeyAction speedUp(KeyAction a)
{
    a.speedUpAfter = true;
    return a;
}

// Keypad digit d moves the window by step pixels: 4/6 left/right, 8/2 up/down, 1 7 9 3 the diagonals.
Row keypadMove(int modifiers, int digit, int step)
{
    static constexpr std::array<std::array<int, 2>, 10> kDirections{{
        {0, 0},
        {-1, 1},
        {0, 1},
        {1, 1},
        {-1, 0},
        {0, 0},
        {1, 0},
        {-1, -1},
        {0, -1},
        {1, -1},
    }};
    const auto [x, y] = kDirections[digit];
    return {modifiers, Vk::Numpad0 + digit, KeyAction::move(x * step, y * step)};
}

std::vector<Row> buildTable()
{
    constexpr int none = KeyState::None, shift = KeyState::Shift, ctrl = KeyState::Control,
                  alt = KeyState::Alt;
    std::vector<Row> t = {
        {none, Vk::F4, KeyAction::run(Command::AudioProfiles)},
        {none, Vk::F5, KeyAction::run(Command::WinAmp, Needs::WinAmpFile)},
        {none, Vk::F6, KeyAction::run(Command::GSToolWin)},
        {none, Vk::F7, KeyAction::run(Command::TimedMute)},
        {none, Vk::F8, KeyAction::run(Command::BackColor)},
        {none, Vk::F9, KeyAction::run(Command::WindowsVolumeControl, Needs::VolumeControlFile)},
        {none, Vk::F10, KeyAction::of(Kind::MenuButtonRelease)},
        {none, Vk::Space, KeyAction::of(Kind::HideButtonRelease)},
        {none, Vk::F11, KeyAction::run(Command::Mute)},
        {none, Vk::F12, speedUp(KeyAction::run(Command::OnOff)), Guard::SpecialControl},
        {shift, Vk::F4, KeyAction::run(Command::ExitAndCloseSonabar)},
        {ctrl, 'R', KeyAction::run(Command::SingleSliderMode)},
        {ctrl, 'G', KeyAction::run(Command::ShowGraduations)},
        {ctrl, 'K', KeyAction::run(Command::ShowSkin)},
        {ctrl, 'O', KeyAction::run(Command::AlwaysOnTop)},
        {ctrl, 'A', KeyAction::run(Command::AutoHide)},
        {ctrl, 'E', KeyAction::run(Command::SnapSlidersEvenly)},
        {ctrl, 'P', KeyAction::run(Command::PointedSliders)},
        {ctrl, 'T', KeyAction::run(Command::ShowToolTips)},
        {ctrl, 'B', KeyAction::run(Command::ShowTB), Guard::TrebBass},
        {ctrl, 'V', KeyAction::run(Command::ReverseLogicTrebBass), Guard::TrebBass},
        {ctrl, 'Q', KeyAction::run(Command::Quiet)},
        {ctrl, 'Z', KeyAction::run(Command::ZeroAllSliders)},
        {ctrl, 'M', KeyAction::run(Command::MuteMicrophone)},
        {ctrl, 'N', KeyAction::run(Command::NextOutput)},
        {alt, Vk::Left, KeyAction::move(-1, 0)},
        {alt, Vk::Right, KeyAction::move(1, 0)},
        {alt, Vk::Up, KeyAction::move(0, -1)},
        {alt, Vk::Down, KeyAction::move(0, 1)},
    };
    for (int d : {1, 2, 3, 4, 6, 7, 8, 9}) {
        t.push_back(keypadMove(none, d, 1));
        t.push_back(keypadMove(ctrl, d, 10));
    }
    for (int d = 0; d <= 9; ++d) {
        t.push_back({alt, Vk::Digit0 + d, KeyAction::applyProfile(d)});
        t.push_back({alt, Vk::Numpad0 + d, KeyAction::applyProfile(d)});
    }
    return t;
}

bool guardHolds(Guard g, const KeyConditions& c)
{
    switch (g) {
    case Guard::SpecialControl:
        return c.specialControl;
    case Guard::TrebBass:
        return c.trebBassAvailable;
    case Guard::Always:
        break;
    }
    return true;
}

} // namespace

KeyAction KeyTableAction(const KeyStroke& key, const KeyConditions& conditions)
{
    static const std::vector<Row> kTable = buildTable();
    for (const Row& row : kTable) {
        if (row.modifiers == key.modifiers && row.virtualKey == key.virtualKey)
            return guardHolds(row.guard, conditions) ? row.action : KeyAction{};
    }
    return {};
}

KeyAction KeyReleaseAction(const QKeyEvent& event, const KeyConditions& conditions, KeyChords* chords)
{
    if (event.type() != QEvent::KeyRelease)
        return {};
    const KeyStroke key = chords ? chords->release(event) : KeyStrokeFromEvent(event);
    if (event.isAutoRepeat())
        return {};
    return KeyTableAction(key, conditions);
}
