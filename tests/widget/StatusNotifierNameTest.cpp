// The tray item's bus name, asked of a real bus daemon that is slow to answer: the daemon is stopped
// (SIGSTOP) while the request is out, as a daemon starved of the processor would be.
#include "SessionBus.h"
#include "WaitUntil.h"
#include "tray/StatusNotifierItem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class StatusNotifierName : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.start());
        connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("sni-name"));
        ASSERT_TRUE(connection.isConnected());
        item = std::make_unique<StatusNotifierItem>(connection);
    }

    void TearDown() override
    {
        resume();
        item.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("sni-name"));
    }

    void pause() { ASSERT_EQ(::kill(bus.pid(), SIGSTOP), 0); }
    void resume()
    {
        if (bus.pid() > 0)
            ::kill(bus.pid(), SIGCONT);
    }

    // Asked on the item's own connection, so the daemon answers after everything the item sent.
    bool owned(const QString& name) { return connection.interface()->isServiceRegistered(name); }

    // Runs the event loop for ms without the daemon's help.
    static void spin(int ms)
    {
        waitUntil([] { return false; }, ms);
    }

    SessionBus bus;
    QDBusConnection connection{QStringLiteral("none")};
    std::unique_ptr<StatusNotifierItem> item;
};

TEST_F(StatusNotifierName, PublishReturnsAtOnceAndTheItemFollowsTheBusAnswer)
{
    QSignalSpy published(item.get(), &StatusNotifierItem::published);
    QSignalSpy failed(item.get(), &StatusNotifierItem::publishFailed);
    pause();
    item->publish();
    spin(200);
    EXPECT_TRUE(item->isRequesting());
    EXPECT_FALSE(item->isPublished());
    EXPECT_EQ(published.count(), 0);
    resume();
    ASSERT_TRUE(waitUntil([&] { return published.count() == 1; }));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(item->serviceName().startsWith(QLatin1String("org.kde.StatusNotifierItem-")));
    EXPECT_TRUE(owned(item->serviceName()));
    const QString name = item->serviceName();
    item->withdraw();
    EXPECT_FALSE(owned(name));
}

TEST_F(StatusNotifierName, ABusTooSlowToAnswerFailsThePublishAndGetsTheNameBack)
{
    QSignalSpy published(item.get(), &StatusNotifierItem::published);
    QSignalSpy failed(item.get(), &StatusNotifierItem::publishFailed);
    pause();
    item->publish();
    // The answer is given up after its timeout while the daemon still sleeps.
    EXPECT_TRUE(waitUntil([&] { return failed.count() == 1; }, StatusNotifierItem::kNameTimeoutMs + 1000));
    EXPECT_FALSE(item->isRequesting());
    resume();
    // The daemon gave the late request its name, and then had it back.
    const QString asked =
        QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    const QStringList names = connection.interface()->registeredServiceNames().value();
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [&](const QString& n) {
        return n.startsWith(asked);
    })) << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(published.count(), 0);
    // A later publish on an answering bus still works.
    item->publish();
    ASSERT_TRUE(waitUntil([&] { return published.count() == 1; }));
    EXPECT_TRUE(owned(item->serviceName()));
}

TEST_F(StatusNotifierName, AnItemWithdrawnWhileTheBusAnswersLeavesNoNameBehind)
{
    QSignalSpy published(item.get(), &StatusNotifierItem::published);
    QSignalSpy failed(item.get(), &StatusNotifierItem::publishFailed);
    pause();
    item->publish();
    spin(50);
    item->withdraw();
    resume();
    ASSERT_TRUE(waitUntil([&] { return !item->isRequesting(); }));
    EXPECT_FALSE(item->isPublished());
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(failed.count(), 0);
    const QString asked =
        QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    const QStringList names = connection.interface()->registeredServiceNames().value();
    EXPECT_TRUE(
        std::none_of(names.begin(), names.end(), [&](const QString& n) { return n.startsWith(asked); }));
}

} // namespace
