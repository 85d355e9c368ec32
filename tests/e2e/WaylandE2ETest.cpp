// Under Wayland: the real program on a headless Weston with a private sound server and session bus. The
// StatusNotifierItem is the tray there, and the command line finds the instance of that display.
#include "ChildProcess.h"
#include "PulseServer.h"
#include "SessionBus.h"
#include "TestStatusNotifierWatcher.h"
#include "WaitUntil.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 15000;

class WaylandE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqwayland-generic.so");
        for (const char* p : {"weston", "pulseaudio", "pactl", "dbus-daemon"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
                GTEST_SKIP() << p << " is not installed";
        if (!QFile::exists(plugin))
            GTEST_SKIP() << "Qt's Wayland plugin is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sound.start()) << sound.log().toStdString();
        sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")});
        ASSERT_EQ(sound.percents(), (std::vector<int>{50, 50}));
        ASSERT_TRUE(bus.start()) << bus.log().toStdString();
        watcher = std::make_unique<TestStatusNotifierWatcher>(bus.address());
        ASSERT_TRUE(watcher->start());

        env = sound.environment();
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-sonabar"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        ASSERT_TRUE(
            weston.start({QStringLiteral("weston"), QStringLiteral("--backend=headless-backend.so"),
                          QStringLiteral("--shell=kiosk-shell.so"), QStringLiteral("--no-config"),
                          QStringLiteral("--idle-time=0"), QStringLiteral("--socket=wayland-sonabar")},
                         env, dir.filePath(QStringLiteral("weston.log"))));
        const QString socket =
            env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/wayland-sonabar");
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(socket); }, kWaitMs)) << logs();

        // A portable copy of the program keeps its Sonabar.ini in this test's folder.
        program = dir.filePath(QStringLiteral("sonabar"));
        ASSERT_TRUE(::link(SONABAR_BUILD_DIR "/sonabar", QFile::encodeName(program).constData()) == 0 ||
                    QFile::copy(QStringLiteral(SONABAR_BUILD_DIR "/sonabar"), program));
        ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly));
        ASSERT_TRUE(sonabar.start({program}, env, dir.filePath(QStringLiteral("sonabar.log"))));
        ASSERT_TRUE(waitUntil([this] { return watcher->items().size() == 1; }, kWaitMs)) << logs();
        item = watcher->items().constFirst();
    }

    void TearDown() override
    {
        sonabar.end(kWaitMs);
        weston.end();
    }

    std::string logs() const
    {
        QFile w(dir.filePath(QStringLiteral("weston.log")));
        w.open(QIODevice::ReadOnly);
        return (QStringLiteral("--- sonabar\n") + sonabar.log() + QStringLiteral("--- weston\n") +
                QString::fromLocal8Bit(w.readAll()))
            .toStdString();
    }

    bool call(const char* method, const QVariantList& args)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                        QStringLiteral("org.kde.StatusNotifierItem"),
                                                        QString::fromLatin1(method));
        m.setArguments(args);
        return watcher->bus().call(m, QDBus::BlockWithGui, 5000).type() == QDBusMessage::ReplyMessage;
    }

    std::optional<int> runAgain(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(kWaitMs)) {
            p.kill();
            p.waitForFinished(1000);
            return std::nullopt;
        }
        return p.exitStatus() == QProcess::NormalExit ? std::optional<int>(p.exitCode()) : std::nullopt;
    }

    QTemporaryDir dir;
    PulseServer sound;
    SessionBus bus;
    std::unique_ptr<TestStatusNotifierWatcher> watcher;
    QProcessEnvironment env;
    ChildProcess weston, sonabar;
    QString program, item;
};

TEST_F(WaylandE2E, TheItemIsTheTrayAndTheCommandLineReachesTheInstance)
{
    ASSERT_TRUE(call("Scroll", {240, QStringLiteral("vertical")}));
    EXPECT_TRUE(waitUntil([this] { return sound.percents() == std::vector<int>{54, 54}; }, kWaitMs));
    ASSERT_TRUE(call("SecondaryActivate", {0, 0}));
    EXPECT_TRUE(waitUntil([this] { return sound.sinkMuted() == true; }, kWaitMs));
    ASSERT_TRUE(call("Activate", {0, 0}));
    ASSERT_TRUE(call("ContextMenu", {0, 0}));

    EXPECT_EQ(runAgain({QStringLiteral("--volume"), QStringLiteral("30")}), 0);
    EXPECT_TRUE(waitUntil([this] { return sound.percents() == std::vector<int>{30, 30}; }, kWaitMs));
    EXPECT_EQ(runAgain({QStringLiteral("--quit")}), 0);
    const auto status = sonabar.waitExit(kWaitMs);
    ASSERT_TRUE(status.has_value()) << logs();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << logs();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Sonabar.ini"))));
}

} // namespace
