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
#include "tray/TrayIcon.h"

#include <QDBusConnection>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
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
