#include "tray/DBusMenuTree.h"

#include <gtest/gtest.h>

namespace {

MenuItem action(const char* name, const char* label, const char* shortcut = "")
{
    MenuItem item;
    item.objectName = QString::fromLatin1(name);
    item.label = QString::fromUtf8(label);
    item.shortcut = QString::fromLatin1(shortcut);
    return item;
}

MenuItem of(MenuItem::Kind kind, MenuItem item)
{
    item.kind = kind;
    return item;
}

MenuItem separator()
{
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

MenuModel sample()
{
    MenuModel m;
    MenuItem output = of(MenuItem::Kind::Submenu, action("MnuOutputDevice", "&Output Device"));
    MenuItem speakers = of(MenuItem::Kind::Radio, action("MnuOutput:a", "Speakers"));
    speakers.checked = true;
    output.children = {speakers, of(MenuItem::Kind::Radio, action("MnuOutput:b", "HDMI"))};
    MenuItem hidden = action("MnuHelp", "&Help");
    hidden.visible = false;
    MenuItem disabled = action("MnuRestoreMixer", "&Show Mixer");
    disabled.enabled = false;
    m.items = {output,
               separator(),
               hidden,
               disabled,
               of(MenuItem::Kind::Check, action("MnuMute", "&Mute")),
               action("MnuGSToolWin", "&Multi-Select...", "F6")};
    return m;
}

int idOf(const DBusMenuTree& tree, const char* name)
{
    for (const auto& [id, node] : tree.nodes())
        if (node.objectName == QLatin1String(name))
            return id;
    return -1;
}

} // namespace

TEST(DBusMenuTree, LabelsMarkTheAccessKeyWithAnUnderscore)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Mute", "_Mute"},
        {"&Exit && Close Sonabar", "_Exit & Close Sonabar"},
        {"Single Slide&r Mode", "Single Slide_r Mode"},
        {"snake_case", "snake__case"},
        {"no key", "no key"},
        {"ends &", "ends &"},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(dbusMenuLabel(QString::fromLatin1(label)), QString::fromLatin1(expected)) << label;
}

TEST(DBusMenuTree, ShortcutsAsTheProtocolSpellsThem)
{
    EXPECT_EQ(dbusMenuShortcut(QStringLiteral("F12")), (DBusMenuShortcut{{QStringLiteral("F12")}}));
    EXPECT_EQ(dbusMenuShortcut(QStringLiteral("Ctrl+Shift+M")),
              (DBusMenuShortcut{{QStringLiteral("Control"), QStringLiteral("Shift"), QStringLiteral("M")}}));
    EXPECT_TRUE(dbusMenuShortcut(QString()).isEmpty());
}

TEST(DBusMenuTree, EveryKindOfItemGetsItsProperties)
{
    DBusMenuIds ids;
    const DBusMenuTree tree = DBusMenuTree::build(sample(), ids);
    ASSERT_EQ(tree.node(0)->children.size(), 6u);
    const auto props = [&](int id) { return tree.node(id)->properties; };
    const std::vector<int>& top = tree.node(0)->children;

    const QVariantMap output = props(top[0]);
    EXPECT_EQ(output.value("children-display"), "submenu");
    EXPECT_EQ(output.value("label"), "_Output Device");
    const std::vector<int>& devices = tree.node(top[0])->children;
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(props(devices[0]).value("toggle-type"), "radio");
    EXPECT_EQ(props(devices[0]).value("toggle-state"), 1);
    EXPECT_EQ(props(devices[1]).value("toggle-state"), 0);

    EXPECT_EQ(props(top[1]), (QVariantMap{{"type", "separator"}}));
    EXPECT_EQ(props(top[2]).value("visible"), false);
    EXPECT_EQ(props(top[3]).value("enabled"), false);
    EXPECT_FALSE(props(top[3]).contains("visible")) << "the defaults are left out";
    EXPECT_EQ(props(top[4]).value("toggle-type"), "checkmark");
    EXPECT_EQ(props(top[4]).value("toggle-state"), 0);
    EXPECT_EQ(props(top[5]).value("shortcut").value<DBusMenuShortcut>(),
              (DBusMenuShortcut{{QStringLiteral("F6")}}));
    EXPECT_FALSE(props(top[5]).contains("toggle-type"));
}

TEST(DBusMenuTree, LayoutGoesAsDeepAsAskedWithTheNamedProperties)
{
    DBusMenuIds ids;
    const DBusMenuTree tree = DBusMenuTree::build(sample(), ids);
    const DBusMenuLayoutItem flat = tree.layout(0, 1, {QStringLiteral("label")});
    ASSERT_EQ(flat.children.size(), 6);
    EXPECT_TRUE(flat.children[0].children.isEmpty());
    EXPECT_EQ(flat.children[0].properties, (QVariantMap{{"label", "_Output Device"}}));
    const DBusMenuLayoutItem all = tree.layout(0, -1, {});
    EXPECT_EQ(all.children[0].children.size(), 2);
    EXPECT_EQ(tree.layout(idOf(tree, "MnuOutputDevice"), 0, {}).children.size(), 0);
}

TEST(DBusMenuTree, ItemsKeepTheirNumbersAndChangesAreToldAsLittleAsTheyAre)
{
    DBusMenuIds ids;
    const MenuModel before = sample();
    const DBusMenuTree first = DBusMenuTree::build(before, ids);

    MenuModel checked = before;
    checked.items[4].checked = true; // Mute checked
    checked.items[3].enabled = true; // Show Mixer enabled
    const DBusMenuTree second = DBusMenuTree::build(checked, ids);
    EXPECT_TRUE(second.sameLayout(first));
    QList<DBusMenuItem> updated;
    QList<DBusMenuItemKeys> removed;
    second.propertyChanges(first, updated, removed);
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0].id, idOf(first, "MnuMute"));
    EXPECT_EQ(updated[0].properties, (QVariantMap{{"toggle-state", 1}}));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].id, idOf(first, "MnuRestoreMixer"));
    EXPECT_EQ(removed[0].names, QStringList{"enabled"});

    MenuModel fewer = before;
    fewer.items[0].children.pop_back(); // an output went away
    fewer.items[0].children.insert(fewer.items[0].children.begin(),
                                   of(MenuItem::Kind::Radio, action("MnuOutput:c", "USB")));
    const DBusMenuTree third = DBusMenuTree::build(fewer, ids);
    EXPECT_FALSE(third.sameLayout(first));
    EXPECT_EQ(idOf(third, "MnuMute"), idOf(first, "MnuMute"));
    EXPECT_EQ(idOf(third, "MnuOutput:a"), idOf(first, "MnuOutput:a"));
    EXPECT_EQ(idOf(third, "MnuOutput:b"), -1);
    EXPECT_NE(idOf(third, "MnuOutput:c"), idOf(first, "MnuOutput:b")) << "a new item, a new number";
}
