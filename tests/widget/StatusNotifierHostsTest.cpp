// Which host turns the tray wheel, on a real bus daemon: the host that registered is known before it
// calls, so that a call from a helper that is gone by the time it is looked up still counts as the
// host's. The tray takes its menu quietly. Not built for Windows (tests/CMakeLists.txt): no session bus
// there.
#include "ChildProcess.h"
#include "SessionBus.h"
#include "TestStatusNotifierWatcher.h"
#include "WaitUntil.h"
#include "core/MenuSource.h"
#include "tray/BusPeerProgram.h"
#include "tray/HostWheel.h"
#include "tray/StatusNotifierItem.h"
#include "tray/TrayIcon.h"

#include <QDBusConnection>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(StatusNotifierHosts, ACallerGoneBeforeItsLookUpTurnsTheWheelAsTheRegisteredHost)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.log().toStdString();
    // The watcher tells the caller's connection of each registration.
    TestStatusNotifierWatcher watcher(bus.address());
    ASSERT_TRUE(watcher.start());
    QDBusConnection host = QDBusConnection::connectToBus(bus.address(), QStringLiteral("hosts-host"));
    ASSERT_TRUE(host.registerService(QStringLiteral("org.kde.StatusNotifierHost-4242-1")));

    QDBusConnection item = QDBusConnection::connectToBus(bus.address(), QStringLiteral("hosts-item"));
    BusPeerProgram peers(item);
    // This process owns the host's name: it stands for waybar.
    const auto self = static_cast<quint32>(::getpid());
    peers.processNameOf = [self](quint32 pid) {
        return pid == self ? QStringLiteral("waybar") : BusPeerProgram::processName(pid);
    };
    peers.learnHosts();
    ASSERT_TRUE(waitUntil([&] { return peers.hostProgram() == QLatin1String("waybar"); }))
        << peers.hostProgram().toStdString();

    QString caller;
    QObject::connect(&watcher, &TestStatusNotifierWatcher::StatusNotifierItemRegistered,
                     [&](const QString& service) { caller = service; });
    // A call that does not wait for its answer: the caller has gone when the item asks who it was.
    QTemporaryDir dir;
    ChildProcess send;
    ASSERT_TRUE(send.start(
        {QStringLiteral("dbus-send"), QStringLiteral("--bus=") + bus.address(),
         QStringLiteral("--type=method_call"), QStringLiteral("--dest=") + watcher.bus().baseService(),
         QStringLiteral("/StatusNotifierWatcher"),
         QStringLiteral("org.kde.StatusNotifierWatcher.RegisterStatusNotifierItem"),
         QStringLiteral("string:/StatusNotifierItem")},
        QProcessEnvironment::systemEnvironment(), dir.filePath(QStringLiteral("send.log"))));
    ASSERT_TRUE(send.waitExit(10000).has_value()) << send.log().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !caller.isEmpty(); })) << send.log().toStdString();

    std::optional<QString> program;
    peers.lookUp(caller, [&](const QString& p) { program = p; });
    ASSERT_TRUE(waitUntil([&] { return program.has_value(); }));
    EXPECT_EQ(*program, QString()) << "the caller is gone";
    EXPECT_EQ(wheelConventionOf(*program, peers.hostProgram()), WheelConvention::UpNegative);

    QDBusConnection::disconnectFromBus(QStringLiteral("hosts-item"));
    QDBusConnection::disconnectFromBus(QStringLiteral("hosts-host"));
}

// A host that drops the item while setting it up (GNOME Shell's extension under load) or loses it
// without a word: the item registers again, by its unique name, at most once a second.
TEST(StatusNotifierHosts, AnItemTheWatcherDropsRegistersAgainAtMostOnceASecond)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.log().toStdString();
    TestStatusNotifierWatcher watcher(bus.address());
    ASSERT_TRUE(watcher.start());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("hosts-sni"));
    {
        StatusNotifierItem item(connection);
        item.publish();
        const QStringList self{connection.baseService()};
        ASSERT_TRUE(waitUntil([&] { return watcher.items() == self; }))
            << watcher.items().join(' ').toStdString();
        const struct
        {
            const char* announced; // the entry the watcher names in its signal; "" for none
            int withinMs;
        } drops[] = {
            {"@/StatusNotifierItem", 2000}, // GNOME Shell's way of naming it
            {"/StatusNotifierItem", 2000},  // KDE's
            {"", StatusNotifierItem::kListCheckMs + 2000},
        };
        for (const auto& d : drops) {
            const QString announced = QString::fromLatin1(d.announced);
            watcher.drop(self.front(), announced.isEmpty() ? QString() : self.front() + announced);
            EXPECT_TRUE(waitUntil([&] { return watcher.items() == self; }, d.withinMs))
                << "dropped as '" << d.announced << "'";
        }

        // Told 20 times in a row, an item another's end and its own: one registration a second.
        QTest::qWait(StatusNotifierItem::kRegisterAgainMs);
        const int before = watcher.registrations();
        for (int k = 0; k < 20; ++k) {
            watcher.drop(self.front(), self.front() + QStringLiteral("@/StatusNotifierItem"));
            emit watcher.StatusNotifierItemUnregistered(QStringLiteral(":1.9999/StatusNotifierItem"));
            QTest::qWait(25);
        }
        EXPECT_TRUE(waitUntil([&] { return watcher.items() == self; }));
        QTest::qWait(StatusNotifierItem::kRegisterAgainMs / 2);
        EXPECT_LE(watcher.registrations() - before, 2);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("hosts-sni"));
}

class NoMenu : public MenuSource
{
public:
    MenuModel menuModel() const override { return {}; }
    void chooseMenuItem(const QString&) override {}
};

QStringList g_messages;

TEST(StatusNotifierHosts, TheTrayTakesItsMenuBeforeItsIconWithoutAWord)
{
    g_messages.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; });
    {
        NoMenu menu;
        TrayIcon tray;
        tray.setMenuSource(&menu);
        tray.setMenuSource(nullptr);
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
