#include "session/SessionMenu.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

const MenuItem* findItem(const std::vector<MenuItem>& items, const QString& name)
{
    for (const MenuItem& m : items) {
        if (m.objectName == name)
            return &m;
        if (const MenuItem* inner = findItem(m.children, name))
            return inner;
    }
    return nullptr;
}

const MenuItem& item(const SessionMenu& menu, const char* name)
{
    static MenuModel model;
    model = menu.menuModel();
    const MenuItem* found = findItem(model.items, QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    static const MenuItem none;
    return found ? *found : none;
}

std::vector<OutputDevice> twoOutputs()
{
    return {{3, "speakers", "Built-in & Speakers", true}, {7, "hdmi", "HDMI", false}};
}

} // namespace

TEST(SessionMenu, EveryCommandIsOneItemUnderItsObjectNameWithItsCaptionAndShortcut)
{
    SessionMenu menu;
    for (int c = 0; c < static_cast<int>(Command::Count); ++c) {
        const auto command = static_cast<Command>(c);
        const MenuItem& m = item(menu, commandObjectName(command));
        ASSERT_TRUE(m.command.has_value()) << commandObjectName(command);
        EXPECT_EQ(*m.command, command);
        EXPECT_EQ(m.label, menu.caption(command));
    }
    EXPECT_EQ(item(menu, "MnuGSToolWin").shortcut, QStringLiteral("F6"));
    EXPECT_EQ(item(menu, "MnuMute").kind, MenuItem::Kind::Check);
    EXPECT_EQ(item(menu, "MnuQuiet").kind, MenuItem::Kind::Action);
    EXPECT_EQ(item(menu, "MnuSettings").kind, MenuItem::Kind::Submenu);
    EXPECT_FALSE(item(menu, "MnuOnOffSep").visible);
}

TEST(SessionMenu, EveryChangeIsAnnouncedOnceAndANonChangeNotAtAll)
{
    SessionMenu menu;
    QSignalSpy spy(&menu, &MenuSource::menuModelChanged);
    const std::vector<std::function<void()>> changes = {
        [&] { menu.setChecked(Command::Mute, true); },
        [&] { menu.setEnabled(Command::HideMixer, false); },
        [&] { menu.setVisible(Command::Help, true); },
        [&] { menu.setCaption(Command::Quiet, QStringLiteral("&Leise")); },
        [&] { menu.setCaptionMark(Command::SizeToWinAmp, QStringLiteral(" (275x116)")); },
        [&] { menu.setSubmenuTitle(Submenu::Launch, QStringLiteral("&Starten")); },
        [&] { menu.setSubmenuVisible(Submenu::Launch, false); },
        [&] { menu.setOnOffSeparatorVisible(true); },
        [&] { menu.setOutputs(twoOutputs()); },
    };
    for (const auto& change : changes) {
        const MenuModel before = menu.menuModel();
        spy.clear();
        change();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_NE(menu.menuModel(), before);
        change();
        EXPECT_EQ(spy.count(), 1);
    }
    EXPECT_EQ(item(menu, "MnuSizeToWinAmp").label, QStringLiteral("Size to Wi&nAmp (275x116)"));
    EXPECT_EQ(menu.caption(Command::SizeToWinAmp), QStringLiteral("Size to Wi&nAmp"));
}

TEST(SessionMenu, OutputsAreRadioItemsByTheirIdCheckedOnTheServersDefault)
{
    SessionMenu menu;
    EXPECT_FALSE(item(menu, "MnuOutputDevice").visible);
    menu.setOutputs(twoOutputs());
    const MenuItem& sub = item(menu, "MnuOutputDevice");
    EXPECT_TRUE(sub.visible);
    // The outputs, then Next Output below a separator.
    ASSERT_EQ(sub.children.size(), 4u);
    EXPECT_EQ(sub.children[3].objectName, QStringLiteral("MnuNextOutput"));
    EXPECT_TRUE(sub.children[2].visible && sub.children[3].visible);
    EXPECT_EQ(sub.children[0].objectName, QStringLiteral("MnuOutput:speakers"));
    EXPECT_EQ(sub.children[0].kind, MenuItem::Kind::Radio);
    EXPECT_EQ(sub.children[0].label, QStringLiteral("Built-in && Speakers"));
    EXPECT_EQ(sub.children[0].outputId, QStringLiteral("speakers"));
    EXPECT_TRUE(sub.children[0].checked);
    EXPECT_FALSE(sub.children[1].checked);
    menu.setOutputs({twoOutputs()[0]});
    EXPECT_FALSE(item(menu, "MnuNextOutput").visible);
    menu.setOutputs({});
    EXPECT_FALSE(item(menu, "MnuOutputDevice").visible);
}

TEST(SessionMenu, ChoosingRunsTheItemUnlessItIsGoneHiddenOrDisabled)
{
    SessionMenu menu;
    std::vector<Command> ran;
    std::vector<std::string> outputs;
    int shown = 0;
    menu.onCommand = [&](Command c) { ran.push_back(c); };
    menu.onOutput = [&](const std::string& name) { outputs.push_back(name); };
    menu.onAboutToShow = [&] { ++shown; };
    menu.setOutputs(twoOutputs());
    menu.setEnabled(Command::HideMixer, false);
    menu.setSubmenuVisible(Submenu::Launch, false);

    for (const char* name : {"MnuMute", "MnuHideMixer", "MnuHelp", "MnuSoundsProps", "MnuNothing", "MnuSep0",
                             "MnuSettings", "MnuOutput:hdmi", "MnuOutput:gone", "MnuAutoHide"})
        menu.chooseMenuItem(QString::fromLatin1(name));
    EXPECT_EQ(ran, (std::vector<Command>{Command::Mute, Command::AutoHide}));
    EXPECT_EQ(outputs, (std::vector<std::string>{"hdmi"}));
    menu.aboutToShowMenu();
    EXPECT_EQ(shown, 1);
}
