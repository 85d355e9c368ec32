// A test process that dies midway (a crash, a timeout's SIGKILL) takes every process it started with
// it: its display, tray, window manager, sound server and streams, session bus and the program.
#include "DesktopSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

constexpr const char* kHolderVariable = "SONABAR_TEST_HOLD_DESKTOP";

// A process as /proc shows it: its parent, and its start time, which tells it from a later one that
// got the same pid.
struct ProcessEntry
{
    pid_t parent = 0;
    QByteArray started;
    char state = 0;
    QString name;
};

std::optional<ProcessEntry> processEntry(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = f.readAll();
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return std::nullopt;
    ProcessEntry entry;
    entry.name = QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1));
    entry.state = fields[0].front();
    entry.parent = fields[1].toInt();
    entry.started = fields[19];
    return entry;
}

std::map<pid_t, ProcessEntry> allProcesses()
{
    std::map<pid_t, ProcessEntry> all;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = name.toInt(&number);
        if (number)
            if (const auto entry = processEntry(pid))
                all[pid] = *entry;
    }
    return all;
}

// Every process below root, and root.
std::map<pid_t, ProcessEntry> descendants(pid_t root)
{
    const std::map<pid_t, ProcessEntry> all = allProcesses();
    std::map<pid_t, ProcessEntry> found;
    if (all.count(root))
        found[root] = all.at(root);
    for (bool more = true; more;) {
        more = false;
        for (const auto& [pid, entry] : all)
            if (!found.count(pid) && found.count(entry.parent)) {
                found[pid] = entry;
                more = true;
            }
    }
    return found;
}

bool stillThere(pid_t pid, const ProcessEntry& was)
{
    const auto now = processEntry(pid);
    return now && now->started == was.started && now->state != 'Z';
}

// The killed test's part: the whole desktop, then nothing until it is killed.
void holdDesktop(const QString& readyFile)
{
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay() && session.startSound() && session.startBus())
        << session.logs().toStdString();
    // The tray before the window manager, as a desktop starts them: a tray that comes later is not
    // always taken in by openbox.
    ASSERT_TRUE(session.startTray()) << session.logs().toStdString();
    ASSERT_TRUE(session.startWindowManager()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    QFile ready(readyFile);
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    QThread::sleep(120);
}

} // namespace

TEST(TestTeardownE2E, ATestProcessKilledMidwayLeavesNoProcessItStartedBehind)
{
    if (const QString readyFile = qEnvironmentVariable(kHolderVariable); !readyFile.isEmpty())
        return holdDesktop(readyFile);
    if (const QString missing = DesktopSession::missingProgram(true); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed";
    if (!SessionBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // What the killed test leaves running comes to this process, where it can be seen and reaped.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QTemporaryDir dir;
    const QString readyFile = dir.filePath(QStringLiteral("ready"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHolderVariable), readyFile);
    ChildProcess holder;
    ASSERT_TRUE(holder.start({QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                              QStringLiteral("--gtest_filter=TestTeardownE2E.*")},
                             env, dir.filePath(QStringLiteral("holder.log"))));
    // Each of the desktop's parts has its own bound; a part that fails ends the holder.
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return QFile::exists(readyFile) || !holder.running(); },
                                          8 * DesktopSession::kWaitMs))
        << holder.log().toStdString();
    ASSERT_TRUE(holder.running()) << holder.log().toStdString();
    std::map<pid_t, ProcessEntry> started = descendants(holder.pid());
    started.erase(holder.pid());
    EXPECT_GE(started.size(), 5u) << "the desktop is not all there";

    ::kill(holder.pid(), SIGKILL);
    ASSERT_TRUE(holder.waitExit(DesktopSession::kWaitMs).has_value());
    std::vector<QString> left;
    DesktopSession::waitUntil([&] {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        left.clear();
        for (const auto& [pid, entry] : started)
            if (stillThere(pid, entry))
                left.push_back(QStringLiteral("%1 %2").arg(pid).arg(entry.name));
        return left.empty();
    });
    for (const QString& orphan : left)
        ADD_FAILURE() << "left running: " << orphan.toStdString();
    // Whatever is left is ended and reaped here, so that a failure leaves nothing either.
    for (const auto& [pid, entry] : started)
        if (stillThere(pid, entry))
            ::kill(pid, SIGKILL);
    DesktopSession::waitUntil([] {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
    });
}
