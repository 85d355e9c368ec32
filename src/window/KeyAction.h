#pragma once
// What one key release on the main window asks for. The caller checks `needs` at the moment of the key
// and runs the action only when that file exists.

#include "core/Command.h"

struct KeyAction
{
    enum class Kind
    {
        None,
        RunCommand,        // run `command`; for the special control toggle then the refresh speed-up
        MoveWindow,        // left += dx, then top += dy, in screen pixels, unclamped
        ApplyProfile,      // ApplyProfile(profile), slot 0..9
        MenuButtonRelease, // as a left-button release on PicControl(0)
        HideButtonRelease, // as a left-button release on PicControl(1)
    };
    enum class Needs
    {
        Nothing,
        WinAmpFile,        // the WinAmp launcher's program file
        VolumeControlFile, // the volume control launcher's program file
    };

    Kind kind = Kind::None;
    Command command = Command::Count;
    bool speedUpAfter = false;
    int dx = 0;
    int dy = 0;
    int profile = -1;
    Needs needs = Needs::Nothing;

    friend bool operator==(const KeyAction&, const KeyAction&) = default;

    static KeyAction run(Command c, Needs n = Needs::Nothing)
    {
        KeyAction a;
        a.kind = Kind::RunCommand;
        a.command = c;
        a.needs = n;
        return a;
    }
    static KeyAction move(int dx, int dy)
    {
        KeyAction a;
        a.kind = Kind::MoveWindow;
        a.dx = dx;
        a.dy = dy;
        return a;
    }
    static KeyAction applyProfile(int slot)
    {
        KeyAction a;
        a.kind = Kind::ApplyProfile;
        a.profile = slot;
        return a;
    }
    static KeyAction of(Kind k)
    {
        KeyAction a;
        a.kind = k;
        return a;
    }
};
