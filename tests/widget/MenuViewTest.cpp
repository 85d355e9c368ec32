#include "window/MenuView.h"
#include "session/SessionMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The QMenu tree is the model item for item: names, texts with their shortcuts, checks, states.
void expectShows(QMenu* menu, const std::vector<MenuItem>& items)
{
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << menu->objectName().toStdString();
    for (qsizetype k = 0; k < actions.size(); ++k) {
        const MenuItem& m = items[static_cast<std::size_t>(k)];
        QAction* a = actions[k];
        SCOPED_TRACE(m.objectName.toStdString());
        EXPECT_EQ(a->objectName(), m.objectName);
        EXPECT_EQ(a->isVisible(), m.visible);
        EXPECT_EQ(a->isSeparator(), m.kind == MenuItem::Kind::Separator);
        if (m.kind == MenuItem::Kind::Submenu) {
            ASSERT_NE(a->menu(), nullptr);
            EXPECT_EQ(a->menu()->objectName(), m.objectName);
            EXPECT_EQ(a->menu()->title(), m.label);
            expectShows(a->menu(), m.children);
        } else if (m.kind != MenuItem::Kind::Separator) {
            EXPECT_EQ(a->text(), m.shortcut.isEmpty() ? m.label : m.label + QLatin1Char('\t') + m.shortcut);
            if (m.visible) // Qt reports a hidden action as disabled
                EXPECT_EQ(a->isEnabled(), m.enabled);
            EXPECT_EQ(a->isCheckable(), m.kind != MenuItem::Kind::Action);
            EXPECT_EQ(a->isChecked(), m.checked);
        }
    }
}

} // namespace

TEST(MenuView, OurMenuFollowsTheModelThroughEveryChange)
{
    QWidget parent;
    SessionMenu source;
    MenuView view(source, &parent);
    expectShows(view.menu(), source.menuModel().items);
    QAction* mute = view.action(QStringLiteral("MnuMute"));

    source.setChecked(Command::Mute, true);
    source.setEnabled(Command::HideMixer, false);
    source.setCaption(Command::Quiet, QStringLiteral("&Leise"));
    source.setSubmenuTitle(Submenu::Settings, QStringLiteral("&Allgemein"));
    source.setOutputs({{1, "a", "Speakers", false}, {2, "b", "HDMI", true}});
    expectShows(view.menu(), source.menuModel().items);
    source.setOutputs({{2, "b", "HDMI", false}});
    expectShows(view.menu(), source.menuModel().items);
    // Items keep their action while the model keeps their name.
    EXPECT_EQ(view.action(QStringLiteral("MnuMute")), mute);
}

TEST(MenuView, ChoosingAnItemRunsItThroughTheSourceAndTheCheckStaysTheSources)
{
    QWidget parent;
    SessionMenu source;
    MenuView view(source, &parent);
    std::vector<Command> ran;
    std::vector<std::string> outputs;
    source.onCommand = [&](Command c) { ran.push_back(c); };
    source.onOutput = [&](const std::string& name) { outputs.push_back(name); };
    source.setOutputs({{1, "a", "Speakers", true}, {2, "b", "HDMI", false}});

    view.action(QStringLiteral("MnuMute"))->trigger();
    EXPECT_EQ(ran, std::vector<Command>{Command::Mute});
    EXPECT_FALSE(view.action(QStringLiteral("MnuMute"))->isChecked()); // the command did not check it
    view.action(QStringLiteral("MnuOutput:b"))->trigger();
    EXPECT_EQ(outputs, std::vector<std::string>{"b"});
    EXPECT_TRUE(view.action(QStringLiteral("MnuOutput:a"))->isChecked()); // the server's default still
    expectShows(view.menu(), source.menuModel().items);
}
