// The tray icon as a StatusNotifierItem: the real program on a private display, sound server and
// session bus, with a watcher of the test's own standing for the panel.
#include "DBusMenuClient.h"
#include "DesktopSession.h"
#include "ScreenPixels.h"
#include "TestStatusNotifierWatcher.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int kRedFrame = 40; // bright red pixels of the muted picture's frame at 32 pixels

struct Picture
{
    int width = 0;
    int height = 0;
    QImage image;
};

class StatusNotifierE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!SessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        // Half way, so that the wheel has room both ways.
        ASSERT_TRUE(session.pactl(
            {QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")}));
        ASSERT_TRUE(session.startBus()) << session.logs().toStdString();
        watcher = std::make_unique<TestStatusNotifierWatcher>(session.bus().address());
        ASSERT_TRUE(watcher->start());
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return watcher->items().size() == 1; }))
            << "no item registered\n"
            << session.logs().toStdString();
        item = watcher->items().constFirst();
    }

    QDBusMessage send(QDBusMessage message)
    {
        // Events go on meanwhile: the program may be asking the watcher something at the same moment.
        return watcher->bus().call(message, QDBus::BlockWithGui, 5000);
    }

    QVariant property(const char* name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QString::fromLatin1(name);
        const QDBusMessage reply = send(get);
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

    bool call(const char* method, const QVariantList& args)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                        QStringLiteral("org.kde.StatusNotifierItem"),
                                                        QString::fromLatin1(method));
        m.setArguments(args);
        return send(m).type() == QDBusMessage::ReplyMessage;
    }

    // IconPixmap read as a host reads it: a(iiay), each pixel A, R, G, B.
    std::vector<Picture> pictures()
    {
        const QDBusArgument arg = property("IconPixmap").value<QDBusArgument>();
        std::vector<Picture> list;
        if (arg.currentSignature() != QStringLiteral("a(iiay)"))
            return list;
        arg.beginArray();
        while (!arg.atEnd()) {
            Picture p;
            QByteArray bytes;
            arg.beginStructure();
            arg >> p.width >> p.height >> bytes;
            arg.endStructure();
            if (bytes.size() == p.width * p.height * 4) {
                p.image = QImage(p.width, p.height, QImage::Format_ARGB32);
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x)
                        p.image.setPixel(x, y,
                                         qFromBigEndian<quint32>(bytes.constData() + (y * p.width + x) * 4));
            }
            list.push_back(p);
        }
        arg.endArray();
        return list;
    }

    int redAt32()
    {
        for (const Picture& p : pictures())
            if (p.width == 32)
                return ScreenPixels::count(p.image, &ScreenPixels::isBrightRed);
        return -1;
    }

    std::vector<int> percents() const { return session.sound().percents(); }
    bool windowHidden() const { return !session.x().viewable(session.mainWindow()); }

    DesktopSession session;
    std::unique_ptr<TestStatusNotifierWatcher> watcher;
    QString item;
};

TEST_F(StatusNotifierE2E, ItemShowsItsPicturesInEverySizeAndTurnsRedOnAnOutsideMute)
{
    EXPECT_EQ(property("Category").toString(), "Hardware");
    EXPECT_EQ(property("Status").toString(), "Active");
    EXPECT_EQ(property("Title").toString(), "Sonabar");
    EXPECT_FALSE(property("ItemIsMenu").toBool());
    std::vector<int> sizes;
    for (const Picture& p : pictures()) {
        EXPECT_EQ(p.width, p.height);
        EXPECT_FALSE(p.image.isNull()) << p.width << ": not width x height x 4 bytes";
        sizes.push_back(p.width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 22, 32, 48, 64}));
    EXPECT_LT(redAt32(), kRedFrame) << "the sounding picture";

    // A host reads the picture again when told: NewIcon starts this timer.
    QTimer newIcon;
    newIcon.setSingleShot(true);
    newIcon.setInterval(3600 * 1000);
    ASSERT_TRUE(watcher->bus().connect(item, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.kde.StatusNotifierItem"),
                                       QStringLiteral("NewIcon"), &newIcon, SLOT(start())));
    ASSERT_TRUE(
        session.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("demo"), QStringLiteral("1")}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return newIcon.isActive(); })) << "no NewIcon";
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return redAt32() >= kRedFrame; })) << "the picture stayed";
    ASSERT_TRUE(
        session.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("demo"), QStringLiteral("0")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return redAt32() < kRedFrame; }))
        << "the picture stayed red";
    EXPECT_EQ(watcher->items(), QStringList{item}) << "the same item throughout, changed in place";
}

// The ToolTip property as a host reads it: (icon name, pictures, title, text); title and text only.
std::pair<QString, QString> tipOf(const QVariant& value)
{
    const QDBusArgument arg = value.value<QDBusArgument>();
    if (arg.currentSignature() != QStringLiteral("(sa(iiay)ss)"))
        return {};
    QString icon, title, text;
    arg.beginStructure();
    arg >> icon;
    arg.beginArray();
    while (!arg.atEnd()) {
        arg.beginStructure();
        int w = 0, h = 0;
        QByteArray b;
        arg >> w >> h >> b;
        arg.endStructure();
    }
    arg.endArray();
    arg >> title >> text;
    arg.endStructure();
    return {title, text};
}

TEST_F(StatusNotifierE2E, TipIsTheProductTextWithTheLevelBeneathWhileToolTipsAreOn)
{
    EXPECT_EQ(tipOf(property("ToolTip")),
              std::make_pair(QStringLiteral("Sonabar"), QStringLiteral("Demo Speakers 50 %")));
    const struct
    {
        QStringList pactl;
        const char* text;
    } changes[] = {
        {{QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("62%")},
         "Demo Speakers 62 %"},
        {{QStringLiteral("set-sink-mute"), QStringLiteral("demo"), QStringLiteral("1")},
         "Demo Speakers 62 % (Mute)"},
        {{QStringLiteral("set-sink-mute"), QStringLiteral("demo"), QStringLiteral("0")},
         "Demo Speakers 62 %"},
    };
    for (const auto& c : changes) {
        ASSERT_TRUE(session.pactl(c.pactl));
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return tipOf(property("ToolTip")).second == c.text; }))
            << c.text << ": " << tipOf(property("ToolTip")).second.toStdString();
        EXPECT_EQ(tipOf(property("ToolTip")).first, "Sonabar");
    }
}

TEST_F(StatusNotifierE2E, ScrollStepsTheMasterAndSecondaryActivateTogglesTheMute)
{
    ASSERT_EQ(percents(), (std::vector<int>{50, 50}));
    ASSERT_TRUE(call("Scroll", {240, QStringLiteral("vertical")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return percents() == std::vector<int>{54, 54};
    })) << "at "
        << percents().front();
    ASSERT_TRUE(call("Scroll", {-120, QStringLiteral("Vertical")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return percents() == std::vector<int>{52, 52};
    })) << "at "
        << percents().front();
    ASSERT_TRUE(call("Scroll", {240, QStringLiteral("horizontal")}));
    QTest::qWait(300);
    EXPECT_EQ(percents(), (std::vector<int>{52, 52})) << "sideways does nothing";

    for (bool muted : {true, false}) {
        ASSERT_TRUE(call("SecondaryActivate", {0, 0}));
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return session.sound().sinkMuted() == muted; }))
            << "mute should be " << muted;
    }
}

TEST_F(StatusNotifierE2E, ActivateShowsTheWindowAndContextMenuOpensTheMenuThere)
{
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("space")));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return windowHidden(); })) << "SPACEBAR did not hide it";
    ASSERT_TRUE(call("Activate", {10, 10}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.mainWindowShown(); }));

    ASSERT_TRUE(call("ContextMenu", {200, 150}));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() != 0; })) << "no menu opened";
    EXPECT_EQ(session.x().geometry(session.popupMenu()).topLeft(), QPoint(200, 150));
}

// A host tells where it was clicked; on a wheel turn the pointer is over the icon. The level window
// of a change while the mixer is hidden shows there, below an icon at the top, above one at the bottom.
TEST_F(StatusNotifierE2E, TheLevelWindowShowsWhereTheHostWasLastClickedOrTurned)
{
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("space")));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return windowHidden(); })) << "SPACEBAR did not hide it";
    const XDisplay& x = session.x();
    auto levelWindow = [&] {
        return x.findTopLevel([&](DesktopSession::WindowId w) {
            return x.name(w) == QStringLiteral("Sonabar Level") && x.viewable(w);
        });
    };
    auto shownAt = [&] {
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return levelWindow() != 0; })) << "no level window";
        return levelWindow() != 0 ? x.geometry(levelWindow()) : QRect();
    };

    ASSERT_TRUE(session.xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("5")}));
    ASSERT_TRUE(call("Scroll", {120, QStringLiteral("vertical")}));
    const QRect below = shownAt();
    EXPECT_LE(std::abs(below.center().x() - 700), 2) << below.x();
    EXPECT_GT(below.top(), 5);
    EXPECT_LT(below.top(), 40);

    ASSERT_TRUE(call("ContextMenu", {100, 700}));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() != 0; })) << "no menu opened";
    ASSERT_TRUE(session.key(QStringLiteral("Escape")));
    ASSERT_EQ(session.runSonabar({QStringLiteral("--volume"), QStringLiteral("-5")}).exitCode,
              std::optional<int>(0));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return shownAt().bottom() < 700; }))
        << "at " << shownAt().y();
    const QRect above = shownAt();
    EXPECT_LE(std::abs(above.center().x() - 100), 2) << above.x();
    EXPECT_GT(above.bottom(), 650);
}

// The labels of a tree's shown items, one level, access keys left out.
QStringList shownLabels(const DBusMenuLayoutItem& node)
{
    QStringList out;
    for (const DBusMenuLayoutItem& child : node.children) {
        if (!child.properties.value(QStringLiteral("visible"), true).toBool())
            continue;
        out << (child.properties.value(QStringLiteral("type")) == QLatin1String("separator")
                    ? QStringLiteral("-")
                    : DBusMenuClient::plainLabel(child.properties));
    }
    return out;
}

TEST_F(StatusNotifierE2E, TheMenuOnTheBusIsOurMenuAndItsItemsRunTheirCommands)
{
    const QString second = session.sound()
                               .pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                       QStringLiteral("sink_name=second"),
                                       QStringLiteral("sink_properties=device.description=Second")})
                               .trimmed();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(property("Menu").value<QDBusObjectPath>().path(), "/MenuBar");
    DBusMenuClient menu(watcher->bus(), item, QStringLiteral("/MenuBar"));
    EXPECT_EQ(menu.menuProperty("Version").toUInt(), 3u);
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        const auto tree = menu.layout();
        return tree && DBusMenuClient::find(*tree, QStringLiteral("Second")) >= 0;
    })) << "the second output never reached the menu";
    const DBusMenuLayoutItem tree = *menu.layout();
    QStringList top = shownLabels(tree);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_TRUE(top.front().startsWith(QStringLiteral("About Sonabar"))) << top.front().toStdString();
    top.removeFirst();
    // Launch is hidden: the session has none of the sound tools it starts.
    EXPECT_EQ(
        top.join(QLatin1Char('|')).toStdString(),
        "-|General Settings|Advanced Settings|-|Output Device|-|Show Mixer|Hide Mixer|Tiny Mixer|-|Mute|"
        "Quiet|Zero All Sliders|-|Cancel This Menu|Exit & Close Sonabar");
    const DBusMenuLayoutItem* advanced =
        DBusMenuClient::item(tree, DBusMenuClient::find(tree, QStringLiteral("Advanced Settings")));
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(shownLabels(*advanced).contains(QStringLiteral("Reverse Tray Wheel")));

    const int mute = DBusMenuClient::find(tree, QStringLiteral("Mute"));
    EXPECT_EQ(DBusMenuClient::item(tree, mute)->properties.value("toggle-type"), "checkmark");
    EXPECT_EQ(menu.aboutToShow(0), std::optional<bool>(false));
    ASSERT_TRUE(menu.click(mute));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == true; }));
    EXPECT_TRUE(DesktopSession::waitUntil([&] {
        const auto now = menu.layout();
        return now && DBusMenuClient::item(*now, mute)->properties.value("toggle-state") == 1;
    })) << "the check did not follow";
    // The signal may still wait in our queue behind the layout answer that showed the check.
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return menu.propertyUpdates > 0; }))
        << "no ItemsPropertiesUpdated";

    const int radio = DBusMenuClient::find(tree, QStringLiteral("Second"));
    EXPECT_EQ(DBusMenuClient::item(tree, radio)->properties.value("toggle-type"), "radio");
    EXPECT_EQ(DBusMenuClient::item(tree, radio)->properties.value("toggle-state"), 0);
    ASSERT_TRUE(menu.click(radio));
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return session.sound().pactl({QStringLiteral("get-default-sink")}).trimmed() == "second";
    }));
    EXPECT_TRUE(DesktopSession::waitUntil([&] {
        const auto now = menu.layout();
        return now && DBusMenuClient::item(*now, radio)->properties.value("toggle-state") == 1;
    })) << "the radio did not follow";
}

TEST_F(StatusNotifierE2E, AContextMenuPointOffEveryScreenOpensTheMenuOnTheNearestOne)
{
    const QRect screen(QPoint(0, 0), session.x().screenSize());
    for (const QPoint at : {QPoint(2147483647, 2147483647), QPoint(-2147483647, 300)}) {
        ASSERT_TRUE(call("ContextMenu", {at.x(), at.y()}));
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() != 0; }))
            << "no menu opened";
        const QRect menu = session.x().geometry(session.popupMenu());
        EXPECT_TRUE(screen.contains(menu)) << "menu at " << menu.x() << "," << menu.y() << " for " << at.x();
        ASSERT_TRUE(session.key(QStringLiteral("Escape")));
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() == 0; }));
    }
}

TEST_F(StatusNotifierE2E, ItemRegistersAgainWhenTheWatcherComesBack)
{
    // A quick panel restart, and one slow enough for the program to have given the host up meanwhile.
    for (int awayMs : {300, 3000}) {
        watcher->stop();
        watcher.reset();
        QTest::qWait(awayMs);
        watcher = std::make_unique<TestStatusNotifierWatcher>(session.bus().address());
        ASSERT_TRUE(watcher->start());
        EXPECT_TRUE(DesktopSession::waitUntil([this] { return watcher->items().size() == 1; }))
            << "away " << awayMs << " ms; items: " << watcher->items().join(' ').toStdString() << "\n"
            << session.logs().toStdString();
        if (!watcher->items().isEmpty())
            item = watcher->items().constFirst();
        EXPECT_EQ(pictures().size(), 5u) << "away " << awayMs << " ms";
    }
}

TEST_F(StatusNotifierE2E, TheItemComesBackOnANewConnectionWhenTheBusEndsOurs)
{
    // The daemon ends every connection; a new one takes its address.
    watcher.reset();
    session.bus().stop();
    ASSERT_TRUE(session.bus().start()) << session.bus().log().toStdString();
    watcher = std::make_unique<TestStatusNotifierWatcher>(session.bus().address());
    ASSERT_TRUE(watcher->start());
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return watcher->items().size() == 1; }))
        << "the item did not come back\n"
        << session.logs().toStdString();
    item = watcher->items().constFirst();
    EXPECT_EQ(pictures().size(), 5u);
    ASSERT_TRUE(call("Scroll", {120, QStringLiteral("vertical")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        return percents() == std::vector<int>{52, 52};
    })) << "at "
        << percents().front();
}

} // namespace
