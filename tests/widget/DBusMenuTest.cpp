// The menu a tray host draws over D-Bus, read by a client as a host reads it, against the window's own
// pop-up menu: the same items in the same order, and a click runs the item as our menu does.
// Not built for Windows (tests/CMakeLists.txt): there the tray is Qt's own icon with our QMenu, and no
// session bus carries a menu.
#include "DBusMenuClient.h"
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "SessionBus.h"
#include "WaitUntil.h"
#include "mixer/OutputDevices.h"
#include "tray/DBusMenuExporter.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FakeOutputs : public OutputDevices
{
public:
    std::vector<OutputDevice> devices;
    std::string chosen;

    std::vector<OutputDevice> list() const override { return devices; }
    bool choose(const std::string& name) override
    {
        chosen = name;
        return true;
    }
};

// Our QMenu and the host's tree, item by item.
void compare(QMenu* menu, const DBusMenuLayoutItem& node, const QString& where)
{
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), node.children.size()) << where.toStdString();
    for (qsizetype k = 0; k < actions.size(); ++k) {
        QAction* a = actions[k];
        const QVariantMap p = node.children[k].properties;
        const QString at = where + QLatin1Char('/') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        SCOPED_TRACE(at.toStdString());
        EXPECT_EQ(p.value("visible", true).toBool(), a->isVisible());
        if (a->isSeparator()) {
            EXPECT_EQ(p.value("type"), "separator");
            continue;
        }
        const QStringList parts = a->text().split(QLatin1Char('\t'));
        EXPECT_EQ(DBusMenuClient::plainLabel(p), QString(parts[0]).remove(QRegularExpression("&(?!&)")));
        if (a->isVisible()) // our view also disables what it hides
            EXPECT_EQ(p.value("enabled", true).toBool(), a->isEnabled());
        if (parts.size() > 1)
            EXPECT_EQ(DBusMenuClient::shortcut(p),
                      DBusMenuShortcut{QString(parts[1])
                                           .replace(QStringLiteral("Ctrl"), QStringLiteral("Control"))
                                           .split(QLatin1Char('+'))});
        else
            EXPECT_FALSE(p.contains("shortcut"));
        if (a->menu()) {
            EXPECT_EQ(p.value("children-display"), "submenu");
            compare(a->menu(), node.children[k], at);
        } else if (a->isCheckable()) {
            const bool radio = a->actionGroup() && a->actionGroup()->isExclusive();
            EXPECT_EQ(p.value("toggle-type"), radio ? "radio" : "checkmark");
            EXPECT_EQ(p.value("toggle-state").toInt(), a->isChecked() ? 1 : 0);
        } else {
            EXPECT_FALSE(p.contains("toggle-type"));
        }
    }
}

// Two sources and a microphone.
VirtualMixer::Description withMicrophone()
{
    VirtualMixer::Description d = VirtualMixer::speakers(2);
    d.destinations.push_back(VirtualMixer::microphone());
    return d;
}

class DBusMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.start());
        outputs.devices = {{0, "speakers", "Speakers", true}, {1, "hdmi", "HDMI & Co_ax", false}};
        f.state.outputs = &outputs;
        f.tick();
        menu = f.window->findChild<QMenu*>(QStringLiteral("MnuPopUp"));
        ASSERT_NE(menu, nullptr);
        exporter = new DBusMenuExporter(probe(*f.window).Menu(), f.window.get());
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("menu-server"));
        ASSERT_TRUE(exporter->publish(server));
        client = std::make_unique<DBusMenuClient>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("menu-client")), server.baseService(),
            QStringLiteral("/MenuBar"));
    }

    void TearDown() override
    {
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("menu-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("menu-server"));
    }

    DBusMenuLayoutItem tree()
    {
        const auto got = client->layout();
        EXPECT_TRUE(got.has_value());
        return got.value_or(DBusMenuLayoutItem{});
    }

    bool masterMuted() const
    {
        const auto id = f.controlId("Volume Control", VirtualMixer::Mute);
        return f.backend->values(id).front() != 0;
    }

    SessionBus bus;
    MixerWindowFixture f{withMicrophone()};
    FakeOutputs outputs;
    QMenu* menu = nullptr;
    DBusMenuExporter* exporter = nullptr;
    QDBusConnection server{QStringLiteral("none")};
    std::unique_ptr<DBusMenuClient> client;
};

} // namespace

TEST_F(DBusMenu, TheHostSeesOurMenuItemByItem)
{
    EXPECT_EQ(client->menuProperty("Version").toUInt(), 3u);
    EXPECT_EQ(client->menuProperty("Status").toString(), "normal");
    const DBusMenuLayoutItem root = tree();
    EXPECT_EQ(root.id, 0);
    compare(menu, root, QStringLiteral("MnuPopUp"));
    const int mute = DBusMenuClient::find(root, QStringLiteral("Mute"));
    ASSERT_GE(mute, 0);
    EXPECT_EQ(DBusMenuClient::item(root, mute)->properties.value("label"), "_Mute");
    const int exit = DBusMenuClient::find(root, QStringLiteral("Exit & Close Sonabar"));
    ASSERT_GE(exit, 0);
    EXPECT_EQ(DBusMenuClient::item(root, exit)->properties.value("label"), "_Exit & Close Sonabar");
    const int hdmi = DBusMenuClient::find(root, QStringLiteral("HDMI & Co_ax"));
    ASSERT_GE(hdmi, 0) << "an output's own text, its ampersand and underscore kept";
    EXPECT_EQ(DBusMenuClient::item(root, hdmi)->properties.value("label"), "HDMI & Co__ax");
}

TEST_F(DBusMenu, ClickingMuteAndAnOutputRunsThemAndTheChecksFollow)
{
    DBusMenuLayoutItem root = tree();
    const int mute = DBusMenuClient::find(root, QStringLiteral("Mute"));
    const int hdmi = DBusMenuClient::find(root, QStringLiteral("HDMI & Co_ax"));
    ASSERT_GE(mute, 0);
    ASSERT_GE(hdmi, 0);
    EXPECT_EQ(DBusMenuClient::item(root, mute)->properties.value("toggle-state"), 0);

    ASSERT_TRUE(client->click(mute));
    EXPECT_TRUE(waitUntil([&] { return masterMuted(); }));
    f.tick();
    EXPECT_TRUE(waitUntil([&] {
        return std::any_of(
            client->lastUpdated.begin(), client->lastUpdated.end(),
            [&](const DBusMenuItem& i) { return i.id == mute && i.properties.value("toggle-state") == 1; });
    })) << "the check reached the host";

    ASSERT_TRUE(client->click(hdmi));
    EXPECT_TRUE(waitUntil([&] { return outputs.chosen == "hdmi"; }));
    outputs.devices[0].isDefault = false;
    outputs.devices[1].isDefault = true;
    f.tick();
    QTest::qWait(50);
    root = tree();
    EXPECT_EQ(DBusMenuClient::item(root, hdmi)->properties.value("toggle-state"), 1);
    EXPECT_EQ(DBusMenuClient::item(root, DBusMenuClient::find(root, QStringLiteral("Speakers")))
                  ->properties.value("toggle-state"),
              0);
}

TEST_F(DBusMenu, MuteMicrophoneIsThereWithItsCheckAndMutesTheInput)
{
    const DBusMenuLayoutItem root = tree();
    const int mic = DBusMenuClient::find(root, QStringLiteral("Mute Microphone"));
    ASSERT_GE(mic, 0);
    EXPECT_EQ(DBusMenuClient::item(root, mic)->properties.value("visible", true), true);
    EXPECT_EQ(DBusMenuClient::item(root, mic)->properties.value("toggle-state"), 0);
    const auto micMute = f.controlId("Microphone", VirtualMixer::Mute);
    ASSERT_TRUE(client->click(mic));
    EXPECT_TRUE(waitUntil([&] { return f.backend->values(micMute).front() != 0; }));
    EXPECT_FALSE(masterMuted());
    f.tick();
    EXPECT_TRUE(waitUntil([&] {
        return std::any_of(
            client->lastUpdated.begin(), client->lastUpdated.end(),
            [&](const DBusMenuItem& i) { return i.id == mic && i.properties.value("toggle-state") == 1; });
    })) << "the check reached the host";

    // Without an input the item goes.
    f.backend->description().destinations.pop_back();
    f.tick();
    QTest::qWait(50);
    EXPECT_EQ(DBusMenuClient::item(tree(), mic)->properties.value("visible", true), false);
}

TEST_F(DBusMenu, AnOutputThatComesIsANewLayoutAndTheOthersKeepTheirIds)
{
    const DBusMenuLayoutItem before = tree();
    const uint revision = client->revision();
    const int speakers = DBusMenuClient::find(before, QStringLiteral("Speakers"));
    outputs.devices.push_back({2, "usb", "USB Headset", false});
    f.tick();
    EXPECT_TRUE(waitUntil([&] { return client->layoutUpdates > 0; })) << "no LayoutUpdated";
    const DBusMenuLayoutItem after = tree();
    EXPECT_GT(client->revision(), revision);
    EXPECT_GE(DBusMenuClient::find(after, QStringLiteral("USB Headset")), 0);
    EXPECT_EQ(DBusMenuClient::find(after, QStringLiteral("Speakers")), speakers);
    compare(menu, after, QStringLiteral("MnuPopUp"));
}

TEST_F(DBusMenu, HiddenDisabledAndUnknownItemsDoNothing)
{
    const DBusMenuLayoutItem root = tree();
    const int show = DBusMenuClient::find(root, QStringLiteral("Show Mixer"));
    ASSERT_GE(show, 0);
    EXPECT_EQ(DBusMenuClient::item(root, show)->properties.value("enabled"), false) << "the mixer is shown";
    ASSERT_TRUE(client->click(show));
    const int help = DBusMenuClient::find(root, QStringLiteral("Help/About Sonabar..."));
    ASSERT_GE(help, 0);
    EXPECT_EQ(DBusMenuClient::item(root, help)->properties.value("visible"), false);
    ASSERT_TRUE(client->click(help));
    EXPECT_FALSE(client->click(99999)) << "an unknown id is an error";
    EXPECT_EQ(client->aboutToShow(0), std::optional<bool>(false)) << "nothing changed";
    QTest::qWait(50);
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DBusMenu, HugeListsOfIdsAreTakenAsASetAndTheMenuStaysOnTheBus)
{
    const DBusMenuLayoutItem root = tree();
    const int mute = DBusMenuClient::find(root, QStringLiteral("Mute"));
    ASSERT_GE(mute, 0);
    QDBusConnection host(QStringLiteral("menu-client"));
    auto call = [&](const QString& method, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(server.baseService(), QStringLiteral("/MenuBar"),
                                                        QStringLiteral("com.canonical.dbusmenu"), method);
        m.setArguments(args);
        return host.call(m, QDBus::BlockWithGui, 120000);
    };
    // 50 numbers, 3 million times in all: each answer alone would be hundreds
    // of megabytes, past what the bus carries.
    constexpr int kDistinct = 50;
    QList<int> ids;
    ids.reserve(3'000'000);
    for (int k = 0; k < 3'000'000; ++k)
        ids << k % kDistinct;
    int known = 0;
    for (int id = 0; id < kDistinct; ++id)
        known += exporter->tree().node(id) != nullptr;

    const QDBusMessage props =
        call(QStringLiteral("GetGroupProperties"), {QVariant::fromValue(ids), QStringList()});
    ASSERT_EQ(props.type(), QDBusMessage::ReplyMessage) << props.errorMessage().toStdString();
    const auto items = qdbus_cast<QList<DBusMenuItem>>(props.arguments().value(0));
    EXPECT_EQ(items.size(), known) << "each item once";

    // Mute clicked 300,000 times in one call runs once; unknown numbers are named at most once each.
    QList<DBusMenuEvent> events;
    for (int k = 0; k < 300'000; ++k)
        events << DBusMenuEvent{k % 2 ? mute : 100000 + k, QStringLiteral("clicked"), QDBusVariant(0), 0};
    const QDBusMessage errors = call(QStringLiteral("EventGroup"), {QVariant::fromValue(events)});
    ASSERT_EQ(errors.type(), QDBusMessage::ReplyMessage) << errors.errorMessage().toStdString();
    EXPECT_LE(qdbus_cast<QList<int>>(errors.arguments().value(0)).size(),
              qsizetype(exporter->tree().nodes().size()));
    EXPECT_TRUE(waitUntil([&] { return masterMuted(); }));
    QTest::qWait(100);
    EXPECT_TRUE(masterMuted()) << "toggled more than once";

    EXPECT_TRUE(server.isConnected());
    EXPECT_TRUE(client->layout().has_value()) << "the menu left the bus";
}
