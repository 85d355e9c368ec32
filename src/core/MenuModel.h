#pragma once
// The pop-up menu as a plain value: our own QMenu and the D-Bus menu that tray hosts draw are both built
// from it, so the two can never show different items. It holds what the menu shows at one moment; a
// change of state makes a new value, and views compare it with the one they show.

#include "core/Command.h"

#include <QString>

#include <optional>
#include <vector>

struct MenuItem
{
    enum class Kind
    {
        Action,    // a plain item
        Check,     // an item with a check mark
        Radio,     // one of a group of which at most one is checked (the output devices)
        Separator, //
        Submenu,   // holds children
    };

    Kind kind = Kind::Action;
    // Stable for the item's life across rebuilds: "MnuMute", "MnuOutputDevice", "MnuOutput:<device id>".
    QString objectName;
    QString label;    // with '&' before the access key, "&&" for a plain ampersand
    QString shortcut; // shown beside the label ("F12"), empty for none
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    // What choosing the item runs: a command, or for an output device item the device's id.
    std::optional<Command> command;
    QString outputId;
    std::vector<MenuItem> children; // Submenu only

    bool operator==(const MenuItem&) const = default;
};

struct MenuModel
{
    std::vector<MenuItem> items; // the top level, in order

    bool operator==(const MenuModel&) const = default;
};
