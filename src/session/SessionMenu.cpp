#include "session/SessionMenu.h"

namespace {

struct Default
{
    Command command;
    const char* caption;
    const char* shortcut;
    bool checkable;
    bool visible;
};

#ifdef _WIN32
// Windows' notification area gives its icons no wheel: there is no tray wheel to turn round.
constexpr bool kTrayWheel = false;
#else
constexpr bool kTrayWheel = true;
#endif

// The items as they are before the language file, the launch targets and the device change them.
constexpr Default kDefaults[] = {
    {Command::Homepage, "&Sonabar Home-Page...", "", false, true},
    {Command::Email, "Send &Feedback...", "", false, true},
    {Command::Help, "&Help/About Sonabar...", "", false, false},
    {Command::ControlKeysInfo, "Control &Keys Info...", "", false, true},
    {Command::ResetDefault, "Reset to &Default Condition...", "", false, false},
    {Command::Product, "&Device is", "", false, true},
    {Command::GSToolWin, "&Multi-Select...", "F6", false, true},
    {Command::AutoHide, "&Auto-Hide", "", true, true},
    {Command::AlwaysOnTop, "Always &On-Top", "", true, true},
    {Command::SnapSlidersEvenly, "Space Sliders &Evenly", "", true, true},
    {Command::SingleSliderMode, "Single Slide&r Mode", "", true, true},
    {Command::PointedSliders, "&Pointed Sliders", "", true, true},
    {Command::ShowGraduations, "Show &Graduations", "", true, true},
    {Command::ShowSkin, "Show S&kin", "", true, true},
    {Command::ShowToolTips, "Show &Tool-Tips", "", true, true},
    {Command::ShowTB, "Show Treb/&Bass Sliders", "", true, false},
    {Command::ReverseLogicTrebBass, "Re&verse Treb/Bass Logic", "", true, false},
    {Command::TimedMute, "&Timed Mute...", "F7", true, true},
    {Command::BackColor, "&Background Color...", "F8", true, true},
    {Command::AudioProfiles, "&Audio Profiles...", "F4", true, true},
    {Command::WindowsVolumeControl, "&Windows Volume Control...", "", false, false},
    {Command::MultimediaProperties, "&Multimedia Properties...", "", false, true},
    {Command::SoundsProps, "S&ounds Properties...", "", false, true},
    {Command::WindowsSoundRecorder, "Windows &Sound Recorder...", "", false, false},
    {Command::WindowsCDPlayer, "Windows &CD Player...", "", false, false},
    {Command::WindowsMediaPlayer, "Windows Media &Player...", "", false, false},
    {Command::WinAmp, "Win&Amp...", "", false, false},
    {Command::RestoreMixer, "&Show Mixer", "", false, true},
    {Command::HideMixer, "&Hide Mixer", "", false, true},
    {Command::Tiny, "&Tiny Mixer", "", false, true},
    {Command::SizeToWinAmp, "Size to Wi&nAmp", "", false, false},
    {Command::OnOff, "Advanced Control #&1", "F12", true, false},
    {Command::Mute, "&Mute", "", true, true},
    {Command::Quiet, "&Quiet", "", false, true},
    {Command::ZeroAllSliders, "&Zero All Sliders", "", false, true},
    {Command::CancelThisMenu, "&Cancel This Menu", "", false, true},
    {Command::ExitAndCloseSonabar, "&Exit && Close Sonabar", "", false, true},
    {Command::MediaKeys, "Media &Keys", "", true, true},
    {Command::ShowLevelChanges, "Show &Level Changes", "", true, true},
    {Command::ApplicationIcons, "Application &Icons", "", true, true},
    {Command::ReverseTrayWheel, "Reverse Tray &Wheel", "", true, kTrayWheel},
    {Command::MuteMicrophone, "Mute &Microphone", "Ctrl+M", true, false},
    {Command::InputStrip, "I&nput Strip", "", true, true},
    {Command::NextOutput, "&Next Output", "Ctrl+N", false, false},
};
static_assert(sizeof kDefaults / sizeof kDefaults[0] == static_cast<std::size_t>(Command::Count));

constexpr const char* kSubmenuNames[] = {"MnuAboutSonabar", "MnuSettings", "MnuAdvancedSettings", "MnuLaunch",
                                         "MnuOutputDevice"};
constexpr const char* kSubmenuTitles[] = {"&About Sonabar", "&General Settings", "A&dvanced Settings",
                                          "&Launch", "&Output Device"};
constexpr char kOutputPrefix[] = "MnuOutput:";

MenuItem separator(const QString& name, bool visible = true)
{
    MenuItem s;
    s.kind = MenuItem::Kind::Separator;
    s.objectName = name;
    s.visible = visible;
    return s;
}

// A description shown as a menu caption: an ampersand in it is no access key.
QString menuText(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

SessionMenu::SessionMenu(QObject* parent) : MenuSource(parent)
{
    for (const Default& d : kDefaults) {
        CommandItem& i = item(d.command);
        i.caption = QString::fromUtf8(d.caption);
        i.shortcut = QString::fromLatin1(d.shortcut);
        i.checkable = d.checkable;
        i.visible = d.visible;
    }
    for (std::size_t k = 0; k < m_submenus.size(); ++k)
        m_submenus[k].title = QString::fromUtf8(kSubmenuTitles[k]);
    m_submenus[static_cast<std::size_t>(Submenu::OutputDevice)].visible = false;
}

MenuItem SessionMenu::commandItem(Command command) const
{
    const CommandItem& c = item(command);
    MenuItem m;
    m.kind = c.checkable ? MenuItem::Kind::Check : MenuItem::Kind::Action;
    m.objectName = QString::fromLatin1(commandObjectName(command));
    m.label = c.caption + c.mark;
    m.shortcut = c.shortcut;
    m.checked = c.checked;
    m.enabled = c.enabled;
    m.visible = c.visible;
    m.command = command;
    return m;
}

MenuItem SessionMenu::submenu(Submenu which, std::vector<MenuItem> children) const
{
    const SubmenuItem& s = m_submenus[static_cast<std::size_t>(which)];
    MenuItem m;
    m.kind = MenuItem::Kind::Submenu;
    m.objectName = QString::fromLatin1(kSubmenuNames[static_cast<std::size_t>(which)]);
    m.label = s.title;
    m.visible = s.visible;
    m.children = std::move(children);
    return m;
}

std::vector<MenuItem> SessionMenu::outputItems() const
{
    std::vector<MenuItem> items;
    for (const OutputDevice& device : m_outputs) {
        MenuItem m;
        m.kind = MenuItem::Kind::Radio;
        m.objectName = outputObjectName(device.name);
        m.label = menuText(device.description);
        m.checked = device.isDefault; // the server's default, never merely the item last chosen
        m.outputId = QString::fromStdString(device.name);
        items.push_back(std::move(m));
    }
    return items;
}

QString SessionMenu::outputObjectName(const std::string& outputName)
{
    return QLatin1String(kOutputPrefix) + QString::fromStdString(outputName);
}

MenuModel SessionMenu::menuModel() const
{
    const auto c = [this](Command command) { return commandItem(command); };
    const auto sep = [](const char* name) { return separator(QString::fromLatin1(name)); };
    MenuModel model;
    auto& top = model.items;
    top.push_back(submenu(Submenu::AboutSonabar, {c(Command::Homepage), c(Command::Email), c(Command::Help),
                                                  c(Command::ControlKeysInfo), c(Command::ResetDefault),
                                                  sep("MnuAboutSep"), c(Command::Product)}));
    top.push_back(sep("MnuSep0"));
    top.push_back(
        submenu(Submenu::Settings,
                {c(Command::GSToolWin), sep("MnuSettingsSep"), c(Command::AutoHide), c(Command::AlwaysOnTop),
                 c(Command::SnapSlidersEvenly), c(Command::SingleSliderMode), c(Command::PointedSliders),
                 c(Command::ShowGraduations), c(Command::ShowSkin), c(Command::ShowToolTips),
                 c(Command::ShowTB), c(Command::ReverseLogicTrebBass)}));
    top.push_back(
        submenu(Submenu::AdvancedSettings,
                {c(Command::TimedMute), c(Command::BackColor), c(Command::AudioProfiles),
                 sep("MnuAdvancedSep"), c(Command::MediaKeys), c(Command::ShowLevelChanges),
                 c(Command::ApplicationIcons), c(Command::ReverseTrayWheel), c(Command::InputStrip)}));
    top.push_back(sep("MnuSep1"));
    top.push_back(submenu(Submenu::Launch,
                          {c(Command::WindowsVolumeControl), c(Command::MultimediaProperties),
                           c(Command::SoundsProps), c(Command::WindowsSoundRecorder),
                           c(Command::WindowsCDPlayer), c(Command::WindowsMediaPlayer), c(Command::WinAmp)}));
    std::vector<MenuItem> outputs = outputItems();
    outputs.push_back(separator(QStringLiteral("MnuOutputSep"), m_outputs.size() > 1));
    outputs.push_back(c(Command::NextOutput));
    top.push_back(submenu(Submenu::OutputDevice, std::move(outputs)));
    top.push_back(sep("MnuSep2"));
    for (Command command : {Command::RestoreMixer, Command::HideMixer, Command::Tiny, Command::SizeToWinAmp})
        top.push_back(c(command));
    top.push_back(sep("MnuSep3"));
    top.push_back(c(Command::OnOff));
    top.push_back(separator(QStringLiteral("MnuOnOffSep"), m_onOffSeparator));
    for (Command command : {Command::Mute, Command::MuteMicrophone, Command::Quiet, Command::ZeroAllSliders})
        top.push_back(c(command));
    top.push_back(sep("MnuSep4"));
    top.push_back(c(Command::CancelThisMenu));
    top.push_back(c(Command::ExitAndCloseSonabar));
    return model;
}

void SessionMenu::aboutToShowMenu()
{
    if (onAboutToShow)
        onAboutToShow();
}

const MenuItem* SessionMenu::find(const std::vector<MenuItem>& items, const QString& objectName) const
{
    for (const MenuItem& m : items) {
        if (!m.visible || !m.enabled)
            continue;
        if (m.objectName == objectName)
            return &m;
        if (const MenuItem* inner = find(m.children, objectName))
            return inner;
    }
    return nullptr;
}

void SessionMenu::chooseMenuItem(const QString& objectName)
{
    const MenuModel model = menuModel();
    const MenuItem* chosen = find(model.items, objectName);
    if (!chosen || chosen->kind == MenuItem::Kind::Submenu || chosen->kind == MenuItem::Kind::Separator)
        return;
    if (chosen->command) {
        if (onCommand)
            onCommand(*chosen->command);
    } else if (!chosen->outputId.isEmpty() && onOutput) {
        onOutput(chosen->outputId.toStdString());
    }
}

QString SessionMenu::submenuTitle(Submenu submenu) const
{
    return m_submenus[static_cast<std::size_t>(submenu)].title;
}

void SessionMenu::changed()
{
    emit menuModelChanged();
}

void SessionMenu::setChecked(Command command, bool on)
{
    if (std::exchange(item(command).checked, on) != on)
        changed();
}

void SessionMenu::setEnabled(Command command, bool on)
{
    if (std::exchange(item(command).enabled, on) != on)
        changed();
}

void SessionMenu::setVisible(Command command, bool on)
{
    if (std::exchange(item(command).visible, on) != on)
        changed();
}

void SessionMenu::setCaption(Command command, const QString& caption)
{
    if (std::exchange(item(command).caption, caption) != caption)
        changed();
}

void SessionMenu::setCaptionMark(Command command, const QString& mark)
{
    if (std::exchange(item(command).mark, mark) != mark)
        changed();
}

void SessionMenu::setSubmenuTitle(Submenu submenu, const QString& title)
{
    if (std::exchange(m_submenus[static_cast<std::size_t>(submenu)].title, title) != title)
        changed();
}

void SessionMenu::setSubmenuVisible(Submenu submenu, bool on)
{
    if (std::exchange(m_submenus[static_cast<std::size_t>(submenu)].visible, on) != on)
        changed();
}

void SessionMenu::setOnOffSeparatorVisible(bool on)
{
    if (std::exchange(m_onOffSeparator, on) != on)
        changed();
}

void SessionMenu::setOutputs(std::vector<OutputDevice> outputs)
{
    if (outputs == m_outputs)
        return;
    m_outputs = std::move(outputs);
    m_submenus[static_cast<std::size_t>(Submenu::OutputDevice)].visible = !m_outputs.empty();
    item(Command::NextOutput).visible = m_outputs.size() > 1;
    changed();
}
