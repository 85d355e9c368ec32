// Sonabar as a user meets it, measured from outside: the real program on a private display (Xvfb, with
// a tray when trayer is installed) and a private PulseAudio server. One refresh tick is timed inside this
// process over the same window class. Prints each figure beside its target; no pass or fail.
//
//   process_bench [idle-seconds]     the idle figures are taken over idle-seconds each, window shown and
//                                    hidden (60); the timed mute figure waits for a minute on the clock
//
// The idle and memory figures come with a floor: a bare Qt window of this program that never wakes by
// itself, measured at the same time on the same display.

#include "DesktopSession.h"
#include "PulseServer.h"
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "mixer/MixerChangeSignal.h"
#include "mixer/MixerDevice.h"
#include "mixer/PulseMixer.h"
#include "mixer/VirtualMixer.h"
#include "window/FrmMxr.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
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
// kTicks refresh ticks (discovery plus RefreshStrips). change, when given, changes one line's level
// from outside before each tick.
void timeTicks(const char* label, MixerBackend& backend, const std::function<void(int)>& change = {})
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
    MixerSession session(state);
    FrmMxr window(session);
    mixer.DiscoverChannels({});
    window.show();
    window.FirstActivation();
    QCoreApplication::processEvents();
    for (int i = 0; i < 100; ++i)
        window.session().refreshTick();
    std::vector<double> times;
    times.reserve(kTicks);
    for (int i = 0; i < kTicks; ++i) {
        if (change)
            change(i);
        const auto start = Clock::now();
        window.session().refreshTick();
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
    const std::uint32_t wave = virtualMixer.controlId("Wave", VirtualMixer::Volume);
    timeTicks("virtual, one level changed", virtualMixer, [&](int i) {
        const auto v = static_cast<std::uint32_t>(20000 + (i % 2) * 10000);
        virtualMixer.setValues(wave, {v, v});
    });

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

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList threadFolders(pid_t pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    QStringList folders;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << tasks + u'/' + task;
    return folders;
}

// A field of a status file in its own unit (kB, counts); 0 when absent.
double statusField(const QString& statusPath, const char* field)
{
    for (const QByteArray& line : readAll(statusPath).split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(std::strlen(field))).trimmed().split(' ').front().toDouble();
    return 0;
}

double residentMb(pid_t pid, const char* field = "VmRSS:")
{
    return statusField(QStringLiteral("/proc/%1/status").arg(pid), field) / 1024;
}

// The process's mapped libraries: how many, and the resident MB of those that only QtNetwork brought
// in (QtNetwork itself, Kerberos, GSSAPI, libproxy), from /proc/<pid>/smaps.
struct Mappings
{
    int libraries = 0;
    double networkMb = 0;
    QStringList network;
};
Mappings mappings(pid_t pid)
{
    static const QRegularExpression networkLibrary(
        QStringLiteral("/lib(Qt6Network|gssapi_krb5|krb5|krb5support|k5crypto|proxy|com_err|keyutils)\\.so"));
    Mappings m;
    QSet<QString> libraries;
    QString current;
    for (const QByteArray& line : readAll(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 6 && parts[0].contains('-')) {
            current = QString::fromLocal8Bit(parts[5]);
            if (current.contains(QLatin1String(".so")))
                libraries.insert(current);
            if (networkLibrary.match(current).hasMatch() && !m.network.contains(current.section(u'/', -1)))
                m.network << current.section(u'/', -1);
        } else if (line.startsWith("Rss:") && networkLibrary.match(current).hasMatch()) {
            m.networkMb += parts.value(1).toDouble() / 1024;
        }
    }
    m.libraries = static_cast<int>(libraries.size());
    return m;
}

// Resident kB per mapping ([heap], a file's path, [anon] for unnamed ones), from /proc/<pid>/smaps.
std::map<QString, double> residentByMapping(pid_t pid)
{
    std::map<QString, double> kb;
    QString current;
    for (const QByteArray& line : readAll(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts[0].contains('-') && !line.startsWith("VmFlags"))
            current = parts.size() >= 6 ? QString::fromLocal8Bit(parts[5]) : QStringLiteral("[anon]");
        else if (line.startsWith("Rss:"))
            kb[current] += parts.value(1).toDouble();
    }
    return kb;
}

// Where the program's resident memory exceeds the floor's most (the program's own file and the floor's
// are told apart by name), the largest differences first.
void printAddedResident(pid_t pid, pid_t floorPid)
{
    const std::map<QString, double> program = residentByMapping(pid), floor = residentByMapping(floorPid);
    std::vector<std::pair<double, QString>> added;
    for (const auto& [name, kb] : program)
        added.push_back({kb - (floor.count(name) ? floor.at(name) : 0), name});
    for (const auto& [name, kb] : floor)
        if (!program.count(name))
            added.push_back({-kb, name});
    std::sort(added.begin(), added.end(),
              [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
    for (std::size_t i = 0; i < std::min<std::size_t>(added.size(), 8); ++i)
        std::printf("    %+9.0f kB  %s\n", added[i].first, qPrintable(added[i].second.section(u'/', -1)));
}

// Per thread (name/id): CPU time so far in ms, from the scheduler's nanosecond counters, and wake-ups
// so far, each a switch away from the thread (it slept, or was put aside) that a later one undid.
struct ThreadCounters
{
    double cpuMs = 0;
    double wakeUps = 0;
};
std::map<QString, ThreadCounters> threadCounters(pid_t pid)
{
    std::map<QString, ThreadCounters> counters;
    for (const QString& dir : threadFolders(pid)) {
        const QString name = QString::fromLatin1(readAll(dir + QStringLiteral("/comm")).trimmed()) + u'/' +
                             dir.section(u'/', -1);
        const QString status = dir + QStringLiteral("/status");
        counters[name] = {
            QString::fromLatin1(readAll(dir + QStringLiteral("/schedstat"))).section(u' ', 0, 0).toDouble() /
                1e6,
            statusField(status, "voluntary_ctxt_switches:") +
                statusField(status, "nonvoluntary_ctxt_switches:")};
    }
    return counters;
}

struct IdleFigures
{
    double cpuPerMinute = 0;
    double wakesPerMinute = 0;
    std::map<QString, double> threadWakes; // per minute, the threads that woke
};

// CPU time and wake-ups per minute of each process over the same idle stretch.
std::vector<IdleFigures> idleFigures(const std::vector<pid_t>& pids, int seconds)
{
    std::vector<std::map<QString, ThreadCounters>> before;
    for (pid_t p : pids)
        before.push_back(threadCounters(p));
    QThread::sleep(static_cast<unsigned long>(seconds));
    const double perMinute = 60.0 / seconds;
    std::vector<IdleFigures> result;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        IdleFigures f;
        for (const auto& [name, now] : threadCounters(pids[i])) {
            const ThreadCounters then = before[i].count(name) ? before[i].at(name) : ThreadCounters{};
            f.cpuPerMinute += (now.cpuMs - then.cpuMs) * perMinute;
            const double woke = (now.wakeUps - then.wakeUps) * perMinute;
            f.wakesPerMinute += woke;
            if (woke > 0)
                f.threadWakes[name] = woke;
        }
        result.push_back(f);
    }
    return result;
}

void idleReport(const char* state, const IdleFigures& program, const IdleFigures& floor)
{
    char what[96];
    std::snprintf(what, sizeof what, "idle wake-ups, window %s, all threads", state);
    figure(what, program.wakesPerMinute, "/mn", "0 a minute, at most 1");
    for (const auto& [name, n] : program.threadWakes)
        std::printf("  %-50s %10.3f /mn\n", qPrintable(QStringLiteral("thread ") + name), n);
    std::snprintf(what, sizeof what, "idle CPU, window %s", state);
    figure(what, program.cpuPerMinute, "ms", "under 0.5 ms a minute");
    std::printf("%-52s %10.3f /mn  and %.3f ms a minute\n", "  floor: a bare Qt window at rest",
                floor.wakesPerMinute, floor.cpuPerMinute);
}

// The floor: this program again as a bare Qt window that never wakes by itself, on the same display.
bool startBaseline(ChildProcess& child, DesktopSession& session)
{
    return child.start(
        {QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), QStringLiteral("--idle-child")},
        session.environment(), QStringLiteral("/dev/null"));
}

int idleChild()
{
    // A window with some text in it, as the mixer has its readouts: three labels.
    QWidget w;
    w.setWindowTitle(QStringLiteral("Sonabar floor"));
    w.resize(460, 116);
    for (int k = 0; k < 3; ++k)
        (new QLabel(QString::number(k * 50), &w))->move(10 + 30 * k, 90);
    w.show();
    return QApplication::exec();
}

// Starts the program and waits, polling the display as fast as it answers, for its window to be mapped
// and then shown on the screen (the same moment when it is mapped at its place). Times in ms from the
// start.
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
        // Shown first: a window shown is mapped, also when it was mapped after the look below.
        const bool shown = session.mainWindowShown();
        const double now = ms(Clock::now() - start);
        const auto w = session.mainWindow();
        if (t.mapped == 0 && (shown || (w && session.x().viewable(w))))
            t.mapped = now;
        if (shown) {
            t.shown = now;
            t.pollMs = t.shown / polls;
            return t;
        }
    }
    return std::nullopt;
}

// The floor under the start figure: the bare Qt window of this program, from start to mapped.
std::optional<double> floorStart(DesktopSession& session)
{
    ChildProcess child;
    const auto start = Clock::now();
    if (!startBaseline(child, session))
        return std::nullopt;
    const auto mapped = [&] {
        const XDisplay& x = session.x();
        return x.findTopLevel([&](XDisplay::WindowId w) {
            return x.name(w) == QStringLiteral("Sonabar floor") && x.viewable(w);
        }) != 0;
    };
    while (ms(Clock::now() - start) < DesktopSession::kWaitMs)
        if (mapped())
            return ms(Clock::now() - start);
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
    std::vector<double> floor;
    for (int i = 0; i < kStarts; ++i)
        if (const auto t = floorStart(session))
            floor.push_back(*t);
    figure("warm start to window mapped (median)", median(mapped), "ms", "under 35 ms");
    figure("  floor: a bare Qt window, start to mapped", median(floor), "ms", "-");
    figure("warm start to window shown on screen (median)", median(shown), "ms", "under 60 ms");
    figure("  as a multiple of the bare Qt window's", median(floor) > 0 ? median(shown) / median(floor) : 0,
           "x", "at most 1.5");
    std::printf("%-52s %10.3f ms   (one poll of the display)\n", "  resolution", median(poll));
}

// One pixel that a change of the master's level repaints each way (40% and 70% alternate), found on
// the first change between the two (the one before starts from wherever the level was): the later ones
// are watched there alone, one pixel a screenshot, which resolves far finer than the changed strip's
// whole picture would.
std::optional<QPoint> changedPixel(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::nullopt;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

void changeFigures(DesktopSession& session)
{
    std::vector<double> latencies, grabs;
    int early = 0;
    std::optional<QPoint> probe; // in window coordinates; none while the whole window is watched
    QRect window;                // found once a change: looking it up takes round trips of its own
    const auto grab = [&] {
        return session.x().grab(probe ? QRect(window.topLeft() + *probe, QSize(1, 1)) : window);
    };
    for (int i = 0; i <= kChanges; ++i) {
        window = session.x().geometry(session.mainWindow());
        const QImage before = grab();
        const QString percent = i % 2 ? QStringLiteral("70%") : QStringLiteral("40%");
        if (!session.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), percent}))
            continue;
        const auto returned = Clock::now();
        for (int n = 0; ms(Clock::now() - returned) < 2000; ++n) {
            const auto grabStart = Clock::now();
            const QImage now = grab();
            const double grabbed = ms(Clock::now() - grabStart);
            if (now == before)
                continue;
            if (i == 0)
                break;
            if (!probe) {
                probe = changedPixel(before, now);
                break;
            }
            grabs.push_back(grabbed);
            latencies.push_back(ms(Clock::now() - returned));
            early += n == 0 ? 1 : 0;
            break;
        }
        QThread::msleep(300);
    }
    figure("outside volume change to first changed pixel (median)", median(latencies), "ms", "under 1 ms");
    figure("  the same, slowest", maximum(latencies), "ms", "-");
    std::printf("%-52s %10.3f ms   (one screenshot of one pixel the change repaints; %d of %zu changes "
                "already showed at the first one)\n",
                "  resolution", median(grabs), early, latencies.size());
}

// The master mute as the sound server has it, through the program's own back end in this process.
class MasterMute
{
public:
    MasterMute() : m_device(&m_backend)
    {
        m_ok = m_device.CheckMixerDevices() && m_device.OpenMixerDevice() && m_device.ReadDeviceCaps();
    }
    bool ok() const { return m_ok; }

    // Waits up to ms for the server to have the master muted; the wall-clock time when it was seen, in ms
    // since the epoch. The server's report of the change is what wakes this wait.
    std::optional<qint64> waitMuted(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        std::optional<qint64> when;
        const auto check = [&] {
            m_device.DiscoverChannels({});
            if (!when && m_device.row(0).MuteValue != 0) {
                when = QDateTime::currentMSecsSinceEpoch();
                loop.quit();
            }
        };
        MixerChangeSignal changes(m_backend);
        QObject::connect(&changes, &MixerChangeSignal::changed, &loop, check);
        check();
        if (!when)
            loop.exec();
        return when;
    }

private:
    PulseMixer m_backend;
    MixerDevice m_device;
    bool m_ok = false;
};

// The program started with the timed mute armed for the next minute that leaves time to start it: how
// long after that minute began the master was muted, on the real clock.
void timedMuteFigure(DesktopSession& session)
{
    MasterMute master;
    if (!master.ok() || !session.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"),
                                        QStringLiteral("0")})) {
        std::printf("no timed mute figure: the sound server is not reachable\n");
        return;
    }
    const QString config = session.programFolder() + QStringLiteral("/Sonabar.ini");
    Settings settings;
    WindowTwips twips{3000, 3000, 6900, 1740};
    LoadConfiguration(config, settings, twips);
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime minute = now.addSecs(60);
    minute.setTime(QTime(minute.time().hour(), minute.time().minute()));
    if (now.secsTo(minute) < 10)
        minute = minute.addSecs(60);
    settings.TimedMuteActive = true;
    settings.TimedMuteHour = static_cast<std::int16_t>(minute.time().hour());
    settings.TimedMuteMinute = static_cast<std::int16_t>(minute.time().minute());
    settings.TimedUnmuteActive = false;
    settings.MixerVisible = true; // the idle figures ended with it hidden
    if (!SaveConfiguration(config, settings, twips) || !startAndWatch(session)) {
        std::printf("the program did not start with the timed mute armed\n");
        return;
    }
    std::printf("timed mute armed for %s; waiting for it on the real clock\n",
                qPrintable(minute.time().toString(QStringLiteral("HH:mm"))));
    const auto muted =
        master.waitMuted(static_cast<int>(QDateTime::currentDateTime().msecsTo(minute)) + 5000);
    session.stopSonabar();
    if (!muted) {
        std::printf("the timed mute did not fire within 5 s of its minute\n");
        return;
    }
    figure("timed mute: master muted after its minute began",
           static_cast<double>(*muted - minute.toMSecsSinceEpoch()), "ms", "within 1000 ms");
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
    startBaseline(baseline, session);
    QThread::msleep(static_cast<unsigned long>(std::max(0.0, 10000 - ms(Clock::now() - started))));
    const double resident = residentMb(pid), floorResident = residentMb(baseline.pid());
    figure("resident memory 10 s after start, window shown (VmRSS)", resident, "MB", "at most 32.0 MB");
    std::printf("%-52s %10.3f MB private, %.3f MB of mapped files\n", "  of it", residentMb(pid, "RssAnon:"),
                residentMb(pid, "RssFile:"));
    figure("  floor: a bare Qt window with three labels", floorResident, "MB", "-");
    figure("  what the program adds to the floor", resident - floorResident, "MB", "-");
    printAddedResident(pid, baseline.pid());
    const Mappings mapped = mappings(pid);
    figure("  QtNetwork, Kerberos, GSSAPI, libproxy resident", mapped.networkMb, "MB", "0: none mapped");
    if (!mapped.network.isEmpty())
        std::printf("%-52s %s\n", "    mapped:", qPrintable(mapped.network.join(u' ')));
    figure("  shared libraries mapped", mapped.libraries, "", "-");
    figure("  floor: a bare Qt window's", mappings(baseline.pid()).libraries, "", "-");

    const auto shown = idleFigures({pid, baseline.pid()}, idleSeconds);
    idleReport("shown", shown[0], shown[1]);
    changeFigures(session);

    if (!session.focusMainWindow() || !session.key(QStringLiteral("space")) ||
        !DesktopSession::waitUntil([&] { return !session.x().viewable(session.mainWindow()); })) {
        std::printf("the window did not hide\n");
        return;
    }
    QThread::sleep(2); // what the hide itself sets off is over
    const auto hidden = idleFigures({pid, baseline.pid()}, idleSeconds);
    idleReport("hidden", hidden[0], hidden[1]);
    std::printf("(idle figures per minute over %d s each: switches away from every thread, the scheduler's "
                "CPU counters)\n",
                idleSeconds);
    baseline.end();
    session.stopSonabar();
    timedMuteFigure(session);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen window of the tick figures talks about raising and tray icons it cannot show.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--idle-child") == 0)
        return idleChild();
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is known
    const int idleSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    tickFigures();
    processFigures(idleSeconds);
    return 0;
}
