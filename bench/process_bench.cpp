// Sonabar as a user meets it, measured from outside: the real program on a private display (Xvfb, with
// a tray when trayer is installed) and a private PulseAudio server. One refresh tick is timed inside this
// process over the same window class. Prints each figure beside its target; no pass or fail.
//
//   process_bench [idle-seconds]     idle CPU is measured over idle-seconds each, shown and hidden (60)
//
// The idle figures come with a floor: a bare Qt process of this program that wakes as often as the
// polling does, measured at the same time, since the wake-up alone costs that much on the machine.

#include "DesktopSession.h"
#include "PulseServer.h"
#include "core/AppState.h"
#include "mixer/MixerDevice.h"
#include "mixer/PulseMixer.h"
#include "mixer/VirtualMixer.h"
#include "window/FrmMxr.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTicks = 5000;
constexpr int kStarts = 5;
constexpr int kChanges = 20;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double maximum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void figure(const char* what, double value, const char* unit, const char* target)
{
    std::printf("%-52s %10.3f %-3s  (target %s)\n", what, value, unit, target);
}

// --- one refresh tick, inside this process ---------------------------------------------------------

// The main window over backend, through its first activation as start-up runs it; then the median of
// kTicks polling ticks that find nothing changed (discovery plus RefreshStrips).
void timeTicks(const char* label, MixerBackend& backend)
{
    MixerDevice mixer(&backend);
    if (!mixer.CheckMixerDevices() || !mixer.OpenMixerDevice() || !mixer.ReadDeviceCaps()) {
        std::printf("%s: no device\n", label);
        return;
    }
    QTemporaryDir dir;
    AppState state;
    state.mixer = &mixer;
    state.folders =
        DataFolder({dir.path(), dir.path() + QStringLiteral("/user"), dir.path() + "/legacy.ini"});
    state.ConfigPath = state.folders.configPath();
    FrmMxr window(state);
    mixer.DiscoverChannels({});
    window.show();
    window.FirstActivation();
    QCoreApplication::processEvents();
    for (int i = 0; i < 100; ++i)
        window.refreshTick();
    std::vector<double> times;
    times.reserve(kTicks);
    for (int i = 0; i < kTicks; ++i) {
        const auto start = Clock::now();
        window.refreshTick();
        times.push_back(ms(Clock::now() - start) * 1000);
    }
    char what[96];
    std::snprintf(what, sizeof what, "refresh tick, %d sources, %s (median)", mixer.sourceCount(), label);
    figure(what, median(times), "us", "under 20 us");
}

void tickFigures()
{
    VirtualMixer virtualMixer(VirtualMixer::speakers(16));
    timeTicks("virtual mixer", virtualMixer);

    PulseServer server;
    if (!server.start()) {
        std::printf("the private PulseAudio server did not start:\n%s\n", qPrintable(server.log()));
        return;
    }
    for (int i = 0; i < 16; ++i)
        server.addStream(QStringLiteral("Stream %1").arg(i + 1));
    PulseMixer pulse;
    timeTicks("PulseAudio", pulse);
}

// --- the whole process, from outside ----------------------------------------------------------------

// CPU time of every thread of the process so far, in milliseconds (nanosecond counters of the scheduler).
double cpuMs(pid_t pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + u'/' + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            total += QString::fromLatin1(f.readAll()).section(u' ', 0, 0).toDouble() / 1e6;
    }
    return total;
}

double residentMb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// CPU time per minute of each process over the same idle stretch.
std::vector<double> idleCpuPerMinute(const std::vector<pid_t>& pids, int seconds)
{
    std::vector<double> before;
    for (pid_t p : pids)
        before.push_back(cpuMs(p));
    QThread::sleep(static_cast<unsigned long>(seconds));
    std::vector<double> result;
    for (std::size_t i = 0; i < pids.size(); ++i)
        result.push_back((cpuMs(pids[i]) - before[i]) * 60 / seconds);
    return result;
}

// The floor under the idle figures: this program again as a Qt process that only wakes up at the
// program's polling rate (with a window shown, or none), on the same display.
bool startBaseline(ChildProcess& child, DesktopSession& session, int intervalMs, bool window)
{
    return child.start({QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                        QStringLiteral("--idle-child"), QString::number(intervalMs),
                        window ? QStringLiteral("window") : QStringLiteral("none")},
                       session.environment(), QStringLiteral("/dev/null"));
}

int idleChild(int intervalMs, bool window)
{
    QWidget w;
    w.resize(460, 116);
    if (window)
        w.show();
    QTimer timer;
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start();
    return QApplication::exec();
}

// Starts the program and waits, polling the display as fast as it answers, for its window to be mapped
// and then shown on the screen (start-up maps it off to the right first). Times in ms from the start.
struct StartTimes
{
    double mapped = 0, shown = 0, pollMs = 0;
};

std::optional<StartTimes> startAndWatch(DesktopSession& session)
{
    StartTimes t;
    const auto start = Clock::now();
    if (!session.startSonabar())
        return std::nullopt;
    int polls = 0;
    while (ms(Clock::now() - start) < DesktopSession::kWaitMs) {
        ++polls;
        const auto w = session.mainWindow();
        if (w && t.mapped == 0 && session.x().viewable(w))
            t.mapped = ms(Clock::now() - start);
        if (session.mainWindowShown()) {
            t.shown = ms(Clock::now() - start);
            t.pollMs = t.shown / polls;
            return t;
        }
    }
    return std::nullopt;
}

void startFigures(DesktopSession& session)
{
    // The first start pays for the disk cache and writes the configuration; the later ones are warm.
    if (!startAndWatch(session)) {
        std::printf("the program did not show its window:\n%s\n", qPrintable(session.logs()));
        return;
    }
    session.stopSonabar();
    std::vector<double> mapped, shown, poll;
    for (int i = 0; i < kStarts; ++i) {
        const auto t = startAndWatch(session);
        session.stopSonabar();
        if (!t)
            continue;
        mapped.push_back(t->mapped);
        shown.push_back(t->shown);
        poll.push_back(t->pollMs);
    }
    figure("warm start to window mapped (median)", median(mapped), "ms", "-");
    figure("warm start to window shown on screen (median)", median(shown), "ms", "under 60 ms");
    std::printf("%-52s %10.3f ms   (one poll of the display)\n", "  resolution", median(poll));
}

void changeFigures(DesktopSession& session)
{
    std::vector<double> latencies, grabs;
    int early = 0;
    for (int i = 0; i < kChanges; ++i) {
        const QImage before = session.grabMainWindow();
        const QString percent = i % 2 ? QStringLiteral("70%") : QStringLiteral("40%");
        if (!session.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), percent}))
            continue;
        const auto returned = Clock::now();
        for (int n = 0; ms(Clock::now() - returned) < 2000; ++n) {
            const auto grabStart = Clock::now();
            const QImage now = session.grabMainWindow();
            grabs.push_back(ms(Clock::now() - grabStart));
            if (now != before) {
                latencies.push_back(ms(Clock::now() - returned));
                early += n == 0 ? 1 : 0;
                break;
            }
        }
        QThread::msleep(300);
    }
    figure("outside volume change to first changed pixel (median)", median(latencies), "ms", "under 5 ms");
    figure("  the same, slowest", maximum(latencies), "ms", "-");
    std::printf("%-52s %10.3f ms   (one screenshot of the window; %d of %zu changes already showed at the "
                "first one)\n",
                "  resolution", median(grabs), early, latencies.size());
}

void processFigures(int idleSeconds)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty()) {
        std::printf("%s is not installed: no process figures\n", qPrintable(missing));
        return;
    }
    DesktopSession session;
    const bool tray = DesktopSession::missingProgram(true).isEmpty();
    if (!session.startDisplay() || (tray && !session.startTray()) || !session.startSound()) {
        std::printf("the private desktop did not start:\n%s\n", qPrintable(session.logs()));
        return;
    }
    std::printf("private display %s, %s, sound server with the streams Wave and Music\n",
                qPrintable(session.displayName()), tray ? "trayer as the tray" : "no tray");
    startFigures(session);

    const auto started = Clock::now();
    if (!startAndWatch(session)) {
        std::printf("the program did not show its window:\n%s\n", qPrintable(session.logs()));
        return;
    }
    const pid_t pid = session.sonabar().pid();
    ChildProcess baseline;
    startBaseline(baseline, session, 600, true);
    QThread::msleep(static_cast<unsigned long>(std::max(0.0, 10000 - ms(Clock::now() - started))));
    figure("resident memory 10 s after start (VmRSS)", residentMb(pid), "MB", "under 30 MB");
    figure("  floor: a bare Qt window", residentMb(baseline.pid()), "MB", "-");

    const auto shown = idleCpuPerMinute({pid, baseline.pid()}, idleSeconds);
    figure("idle CPU, window shown, polling on", shown[0], "ms", "under 3 ms a minute");
    figure("  floor: a bare Qt window waking every 600 ms", shown[1], "ms", "-");
    changeFigures(session);

    if (!session.focusMainWindow() || !session.key(QStringLiteral("space")) ||
        !DesktopSession::waitUntil([&] { return !session.x().viewable(session.mainWindow()); })) {
        std::printf("the window did not hide\n");
        return;
    }
    baseline.end();
    startBaseline(baseline, session, 5000, false);
    QThread::sleep(6); // the polling slows down at the tick after the hide, and the speed-up ends
    const auto hidden = idleCpuPerMinute({pid, baseline.pid()}, idleSeconds);
    figure("idle CPU, window hidden, polling on", hidden[0], "ms", "under 0.5 ms a minute");
    figure("  floor: a bare Qt process waking every 5 s", hidden[1], "ms", "-");
    std::printf("(idle CPU is per minute, over %d s each; the scheduler's nanosecond counters)\n",
                idleSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen window of the tick figures talks about raising and tray icons it cannot show.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "--idle-child") == 0)
        return idleChild(std::atoi(argv[2]), std::strcmp(argv[3], "window") == 0);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is known
    const int idleSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    tickFigures();
    processFigures(idleSeconds);
    return 0;
}
