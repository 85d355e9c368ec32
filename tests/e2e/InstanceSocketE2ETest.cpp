// The instance socket under what a hostile or broken surrounding puts in its way, seen from outside the
// real program: whatever stands at the socket's place, a lock file left behind, no usable runtime
// folder, another user on the same socket, a request that never ends.
#include "DesktopTest.h"
#include "SilentBusService.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// A client of our own on the socket: connects, sends bytes, reads until the line's end or the
// instance closes. Each step bounded by a receive timeout.
class RawClient
{
public:
    explicit RawClient(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval tv{5, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(a.sun_path, p.constData(), std::min<std::size_t>(p.size(), sizeof a.sun_path - 1));
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    bool send(const QByteArray& bytes)
    {
        return ::send(m_fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size();
    }
    // The answer line, or "<closed>" when the instance closed first, "<timeout>" when nothing came.
    QByteArray answer()
    {
        QByteArray got;
        char c;
        for (;;) {
            const ssize_t n = ::recv(m_fd, &c, 1, 0);
            if (n == 1 && c == '\n')
                return got;
            if (n == 1) {
                got += c;
                continue;
            }
            if (n == 0 || errno == ECONNRESET)
                return "<closed>";
            return "<timeout>";
        }
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

class InstanceSocketE2E : public DesktopTest
{
protected:
    QString runtimeDir() const { return session.environment().value(QStringLiteral("XDG_RUNTIME_DIR")); }
    QString folder() const { return runtimeDir() + QStringLiteral("/sonabar"); }
    QString socketPath() const
    {
        return folder() + QLatin1Char('/') + SingleInstance::sessionKey(session.environment());
    }
    // A second start sets the level; the level seen in the sound server.
    void expectVolumeReaches(int percent)
    {
        const DesktopSession::Run run =
            session.runSonabar({QStringLiteral("--volume"), QString::number(percent)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << session.logs().toStdString();
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return session.sound().percents().front() == percent; }))
            << "the running instance did not get --volume " << percent;
    }
};

enum class InTheWay
{
    EmptyFolder,
    File,
    Pipe,
    LinkToAPipe,
    DeadSocket,
};

class SocketPlaceE2E : public InstanceSocketE2E, public ::testing::WithParamInterface<InTheWay>
{
};

} // namespace

TEST_P(SocketPlaceE2E, WhatStandsAtTheSocketsPlaceIsReplacedAndTheInstanceReachable)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QByteArray p = QFile::encodeName(socketPath());
    switch (GetParam()) {
    case InTheWay::EmptyFolder:
        ASSERT_TRUE(QDir().mkdir(socketPath()));
        break;
    case InTheWay::File: {
        QFile f(socketPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a socket");
        break;
    }
    case InTheWay::Pipe:
        ASSERT_EQ(::mkfifo(p.constData(), 0600), 0);
        break;
    case InTheWay::LinkToAPipe:
        // A pipe of the test's own that a followed link would show: the link goes, the pipe stays.
        ASSERT_EQ(::mkfifo(QFile::encodeName(runtimeDir() + QStringLiteral("/pipe")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(runtimeDir() + QStringLiteral("/pipe"), socketPath()));
        break;
    case InTheWay::DeadSocket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, p.constData(), p.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
        break;
    }
    }
    startSonabar();
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath())));
    EXPECT_EQ(modeOf(folder()) & 0777, 0700u);
    expectVolumeReaches(30);
    const DesktopSession::Run second = session.runSonabar({});
    EXPECT_EQ(second.exitCode, 0) << "a plain second start hands over and ends";
    EXPECT_TRUE(session.sonabar().running());
    if (GetParam() == InTheWay::LinkToAPipe)
        EXPECT_TRUE(S_ISFIFO(modeOf(runtimeDir() + QStringLiteral("/pipe"))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SocketPlaceE2E,
                         ::testing::Values(InTheWay::EmptyFolder, InTheWay::File, InTheWay::Pipe,
                                           InTheWay::LinkToAPipe, InTheWay::DeadSocket));

TEST_F(InstanceSocketE2E, AFolderWithContentsAtTheSocketsPlaceEndsTheStartWithItsReason)
{
    ASSERT_TRUE(QDir().mkpath(socketPath() + QStringLiteral("/kept")));
    const DesktopSession::Run run = session.runSonabar({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QLatin1String("sonabar: ")) && run.err.contains(socketPath()))
        << run.err.toStdString();
    EXPECT_EQ(session.mainWindow(), 0ul) << "no instance that nobody could reach";
    EXPECT_TRUE(QFileInfo(socketPath() + QStringLiteral("/kept")).isDir()) << "what it holds is left alone";
}

TEST_F(InstanceSocketE2E, ALockFileLeftByAnotherAccountNamingALivePidDoesNotRefuseAStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another account needs root";
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString lock = socketPath() + QStringLiteral(".lock");
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\nsonabar\nelsewhere\n");
    f.close();
    ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0444), 0);
    startSonabar();
    expectVolumeReaches(25);
}

TEST_F(InstanceSocketE2E, WithoutAUsableRuntimeFolderThePrivateFolderIsUnderTheCacheNeverInTmp)
{
    // A runtime folder others may enter is not one for the socket; nor is shared /tmp.
    const QString open = QFileInfo(runtimeDir()).path() + QStringLiteral("/open-run");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString tmp = QFileInfo(runtimeDir()).path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    session.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), open);
    session.setVariable(QStringLiteral("TMPDIR"), tmp);
    const QString cache = QFileInfo(runtimeDir()).path() + QStringLiteral("/cache");
    session.setVariable(QStringLiteral("XDG_CACHE_HOME"), cache);
    const QStringList tmpBefore = QDir(QStringLiteral("/tmp")).entryList(QDir::AllEntries | QDir::System);

    startSonabar();
    expectVolumeReaches(35);
    const QStringList made = QDir(cache).entryList({QStringLiteral("sonabar-*")}, QDir::Dirs);
    ASSERT_EQ(made.size(), 1) << "no folder under the cache folder";
    const QString own = cache + QLatin1Char('/') + made.front();
    EXPECT_EQ(modeOf(own) & 0777, 0700u);
    EXPECT_TRUE(S_ISSOCK(modeOf(own + QLatin1Char('/') + SingleInstance::sessionKey(session.environment()))));
    EXPECT_TRUE(QDir(open).isEmpty()) << "nothing in the open runtime folder";
    // (Qt keeps a runtime folder of its own in $TMPDIR when XDG_RUNTIME_DIR is unusable; the socket is
    // not in it.)
    QDirIterator inTmp(tmp, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (inTmp.hasNext())
        EXPECT_FALSE(inTmp.next().mid(tmp.size()).contains(QLatin1String("sonabar")))
            << inTmp.filePath().toStdString();
    // Other tests make folders of their own in /tmp meanwhile: what matters is that none holds this
    // instance's socket.
    const QString key = SingleInstance::sessionKey(session.environment());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/tmp/") + key).exists());
    for (const QString& name : QDir(QStringLiteral("/tmp")).entryList(QDir::AllEntries | QDir::System))
        if (!tmpBefore.contains(name) && name.startsWith(QLatin1String("sonabar"))) {
            const QString path = QStringLiteral("/tmp/") + name;
            EXPECT_FALSE(QFileInfo(path + QLatin1Char('/') + key).exists()) << path.toStdString();
        }
}

TEST_F(InstanceSocketE2E, AStartThatFindsTheLockHeldButCannotReachTheSocketEndsWithItsReason)
{
    startSonabar();
    const QString lock = socketPath() + QStringLiteral(".lock");
    const auto sonabarWindows = [&] {
        int count = 0;
        for (const DesktopSession::WindowId w : session.x().topLevels())
            count += session.x().name(w) == QStringLiteral("Sonabar") &&
                     session.x().instanceName(w) == QStringLiteral("sonabar");
        return count;
    };
    const int windows = sonabarWindows();
    const auto expectRefused = [&](const QStringList& args, const char* why) {
        const DesktopSession::Run run = session.runSonabar(args, 30000);
        EXPECT_EQ(run.exitCode, 1) << why << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QLatin1String("sonabar: ")) && run.err.contains(lock))
            << why << ": " << run.err.toStdString();
        EXPECT_EQ(sonabarWindows(), windows) << why << ": a second window";
    };
    // The runtime folder opened up while the instance runs: a later start's place is elsewhere now.
    const QByteArray runtime = QFile::encodeName(runtimeDir());
    ASSERT_EQ(::chmod(runtime.constData(), 0755), 0);
    expectRefused({}, "runtime folder opened up");
    expectRefused({QStringLiteral("--volume"), QStringLiteral("30")}, "runtime folder opened up");
    ASSERT_EQ(::chmod(runtime.constData(), 0700), 0);
    expectVolumeReaches(30);

    // The socket gone from its place: the lock still tells that the instance runs.
    ASSERT_EQ(::unlink(QFile::encodeName(socketPath()).constData()), 0);
    expectRefused({}, "socket removed");
    EXPECT_TRUE(session.sonabar().running());
}

TEST_F(InstanceSocketE2E, AnotherUserIsRefusedEvenWhereTheModesLetItIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to another user needs root";
    startSonabar();
    // The modes opened as far as they go, up from the session's folder: only the peer check stands in
    // the way.
    for (QString dir = folder(); dir != QDir::tempPath() && dir.size() > 1; dir = QFileInfo(dir).path())
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0) << dir.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(socketPath()).constData(), 0777), 0);
    const QByteArray path = QFile::encodeName(socketPath());
    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls from here: the test process has threads.
        ::setgroups(0, nullptr);
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(), path.size());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            ::_exit(2);
        ::send(fd, "volume 10\n", 10, MSG_NOSIGNAL);
        char c = 0;
        const ssize_t n = ::recv(fd, &c, 1, 0);
        ::_exit(n == 1 ? 1 : n == 0 || errno == ECONNRESET ? 0 : 4);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: answered, 2: could not connect, 3: could not switch, 4: no close";
    EXPECT_EQ(session.sound().percents().front(), 100) << "the other user set the level";
    EXPECT_TRUE(session.sonabar().running());

    RawClient same(socketPath());
    ASSERT_TRUE(same.connected());
    ASSERT_TRUE(same.send("volume 10\n"));
    EXPECT_EQ(same.answer(), "ok") << "the same user is served";
}

TEST_F(InstanceSocketE2E, ARequestPastItsBoundClosesTheConnectionAtOnce)
{
    startSonabar();
    RawClient flood(socketPath());
    ASSERT_TRUE(flood.connected());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(flood.send(QByteArray(4000, 'x')));
    EXPECT_EQ(flood.answer(), "<closed>");
    EXPECT_LT(clock.elapsed(), 2000) << "closed only after the answer timeout";

    RawClient next(socketPath());
    ASSERT_TRUE(next.connected());
    ASSERT_TRUE(next.send("volume 15\n"));
    EXPECT_EQ(next.answer(), "ok");
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return session.sound().percents().front() == 15; }));
}

TEST_F(InstanceSocketE2E, ClientsThatSayNothingOrAByteNowAndThenPastTheTableLeaveTheCommandLineServed)
{
    startSonabar();
    // More than the instance keeps at once, each holding its connection open: silent ones, and ones that
    // have begun a line.
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int i = 0; i < 100; ++i) {
        flood.push_back(std::make_unique<RawClient>(socketPath()));
        ASSERT_TRUE(flood.back()->connected());
        if (i % 2)
            ASSERT_TRUE(flood.back()->send("v"));
    }
    expectVolumeReaches(30);
    const DesktopSession::Run quit = session.runSonabar({QStringLiteral("--quit")});
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
}

namespace {

// Milliseconds from the start of action() until done() holds, polled every millisecond; -1 when it
// never did within a second.
qint64 msUntil(const std::function<void()>& action, const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    action();
    while (!done()) {
        if (clock.elapsed() > 1000)
            return -1;
        ::usleep(1000);
    }
    return clock.elapsed();
}

} // namespace

TEST_F(InstanceSocketE2E, AWatcherAndANotificationServerThatNeverAnswerHoldNothingUp)
{
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    ASSERT_TRUE(session.startBus()) << session.logs().toStdString();
    // A panel and a notification server that take every call and answer none, and chatter at 200
    // signals a second.
    SilentBusService watcher, notifications;
    ASSERT_TRUE(watcher.start(
        session.bus().address(), QStringLiteral("org.kde.StatusNotifierWatcher"),
        {{"/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", "StatusNotifierHostRegistered"},
         {"/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", "StatusNotifierHostUnregistered"}},
        5));
    ASSERT_TRUE(notifications.start(
        session.bus().address(), QStringLiteral("org.freedesktop.Notifications"),
        {{"/org/freedesktop/Notifications", "org.freedesktop.Notifications", "NotificationClosed"}}, 5));
    startSonabar();
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return watcher.swallowed() > 0; }))
        << "the watcher was never asked";

    // A key on the window, then media keys with their level notices (which the server never takes)
    // between requests on the socket: each answered at once.
    ASSERT_TRUE(session.focusMainWindow());
    const qint64 keyMs =
        msUntil([&] { session.key(QStringLiteral("space")); }, [&] { return !session.mainWindowShown(); });
    EXPECT_GE(keyMs, 0) << "SPACEBAR did not hide the window";
    EXPECT_LE(keyMs, 100) << "the key took " << keyMs << " ms";
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(session.key(QStringLiteral("XF86AudioLowerVolume")));
        RawClient client(socketPath());
        ASSERT_TRUE(client.connected());
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(client.send("volume " + QByteArray::number(60 + round) + '\n'));
        EXPECT_EQ(client.answer(), "ok");
        EXPECT_LE(clock.elapsed(), 100)
            << "round " << round << ": --volume answered after " << clock.elapsed() << " ms";
        EXPECT_TRUE(
            DesktopSession::waitUntil([&] { return session.sound().percents().front() == 60 + round; }));
    }
    EXPECT_GT(notifications.swallowed(), 0) << "no level notice was sent";
    const DesktopSession::Run quit = session.runSonabar({QStringLiteral("--quit")}, 5000);
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
}
