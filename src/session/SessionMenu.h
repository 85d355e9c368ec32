#pragma once
// The pop-up menu's state: every item's caption, shortcut, check, availability and visibility, the
// submenus' titles and the output devices. Our own QMenu and the D-Bus menu are both built from the
// MenuModel it makes; choosing an item there comes back here and runs what the item stands for.

#include "core/Command.h"
#include "core/MenuSource.h"
#include "extras/TextTarget.h"
#include "mixer/OutputDevices.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class SessionMenu : public MenuSource
{
    Q_OBJECT

public:
    explicit SessionMenu(QObject* parent = nullptr);

    MenuModel menuModel() const override;
    void aboutToShowMenu() override;
    void chooseMenuItem(const QString& objectName) override;

    // What choosing runs; set by the owner.
    std::function<void(Command)> onCommand;
    std::function<void(const std::string& outputName)> onOutput;
    std::function<void()> onAboutToShow;

    bool checked(Command command) const { return item(command).checked; }
    bool enabled(Command command) const { return item(command).enabled; }
    bool visible(Command command) const { return item(command).visible; }
    // The caption without the shortcut text or any mark appended to it (with "&" marks).
    QString caption(Command command) const { return item(command).caption; }
    QString submenuTitle(Submenu submenu) const;

    void setChecked(Command command, bool on);
    void setEnabled(Command command, bool on);
    void setVisible(Command command, bool on);
    void setCaption(Command command, const QString& caption);
    // Shown after the caption without becoming part of it (Size to WinAmp's current size).
    void setCaptionMark(Command command, const QString& mark);
    void setSubmenuTitle(Submenu submenu, const QString& title);
    void setSubmenuVisible(Submenu submenu, bool on);
    void setOnOffSeparatorVisible(bool on);
    // The Output Device items: one radio item each, checked on the server's default. The submenu shows
    // only while there are any.
    void setOutputs(std::vector<OutputDevice> outputs);
    const std::vector<OutputDevice>& outputs() const { return m_outputs; }

    static QString outputObjectName(const std::string& outputName);

private:
    struct CommandItem
    {
        QString caption;
        QString mark;
        QString shortcut;
        bool checkable = false;
        bool checked = false;
        bool enabled = true;
        bool visible = true;
    };
    struct SubmenuItem
    {
        QString title;
        bool visible = true;
    };

    const CommandItem& item(Command command) const { return m_items[static_cast<std::size_t>(command)]; }
    CommandItem& item(Command command) { return m_items[static_cast<std::size_t>(command)]; }
    MenuItem commandItem(Command command) const;
    MenuItem submenu(Submenu which, std::vector<MenuItem> children) const;
    std::vector<MenuItem> outputItems() const;
    const MenuItem* find(const std::vector<MenuItem>& items, const QString& objectName) const;
    void changed();

    std::array<CommandItem, static_cast<std::size_t>(Command::Count)> m_items;
    std::array<SubmenuItem, 5> m_submenus;
    bool m_onOffSeparator = false;
    std::vector<OutputDevice> m_outputs;
};
