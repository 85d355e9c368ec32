// The instance socket under a flood from the same user, measured from outside: the real program on a
// private desktop, and a client that keeps 1,000 connections open, sends a byte a second on each, sends
// 10 MB lines, or sends requests it never reads the answers of. For each, how long `sonabar --volume`
// takes meanwhile and how far the program's memory moves from its rest figure. Prints each figure beside
// its target; no pass or fail.

#include "BenchFigures.h"
#include "DesktopSession.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::ms;
using bench::residentMb;

void figure(const char* what, double value, const char* unit, const char* target)
{
    bench::figure(60, what, value, unit, target);
}

// A non-blocking connection to the socket; -1 when the instance's queue is full or nobody listens.
int connectTo(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.constData(), std::min<std::size_t>(path.size(), sizeof a.sun_path - 1));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// One of the flooding client's connections.
struct Connection
{
    int fd = -1;
    Clock::time_point lastSent;
};

// What the flooding client does with each of its connections.
struct Flood
{
    const char* name;
    int connections;
    // Called when a connection is new and then about every millisecond; false when it is done with it
    // (closed by the instance), and it is replaced by a new one.
    std::function<bool(Connection&)> tend;
};

bool stillOpen(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return true;
    char buffer[256];
    return ::recv(fd, buffer, sizeof buffer, MSG_PEEK) > 0;
}

// One client keeps `connections` connections going until stop is set.
void runFlood(const Flood& flood, const QByteArray& path, const std::atomic<bool>& stop)
{
    std::vector<Connection> open(static_cast<std::size_t>(flood.connections));
    while (!stop) {
        for (Connection& c : open) {
            if (c.fd < 0)
                c = Connection{connectTo(path), {}};
            if (c.fd >= 0 && !flood.tend(c)) {
                ::close(c.fd);
                c.fd = -1;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (Connection& c : open)
        if (c.fd >= 0)
            ::close(c.fd);
}

const Flood kFloods[] = {
    {"1,000 idle connections kept open", 1000, [](Connection& c) { return stillOpen(c.fd); }},
    {"1,000 connections, a byte a second on each", 1000,
     [](Connection& c) {
         if (Clock::now() - c.lastSent >= std::chrono::seconds(1)) {
             c.lastSent = Clock::now();
             if (::send(c.fd, "v", 1, MSG_NOSIGNAL) != 1 && errno != EAGAIN)
                 return false;
         }
         return stillOpen(c.fd);
     }},
    {"4 connections sending 10 MB lines", 4,
     [](Connection& c) {
         static const QByteArray chunk(256 * 1024, 'x');
         // As much of the line as the socket takes each time; the instance closes it at its bound.
         for (int i = 0; i < 40; ++i)
             if (::send(c.fd, chunk.constData(), chunk.size(), MSG_NOSIGNAL) < 0)
                 return errno == EAGAIN;
         return true;
     }},
    {"1,000 connections sending requests, never reading", 1000,
     [](Connection& c) {
         // Requests the instance refuses, pipelined until the socket takes no more.
         static const QByteArray requests = QByteArray("not-a-request\n").repeated(4096);
         return ::send(c.fd, requests.constData(), requests.size(), MSG_NOSIGNAL) >= 0 || errno == EAGAIN;
     }},
};

// `sonabar --volume N` from start to exit, in ms, and whether it was answered.
double timeVolume(DesktopSession& session, int percent, bool* answered = nullptr)
{
    const auto start = Clock::now();
    const DesktopSession::Run run =
        session.runSonabar({QStringLiteral("--volume"), QString::number(percent)});
    const double took = ms(Clock::now() - start);
    if (run.exitCode != 0)
        std::printf("    --volume %d failed after %.0f ms: %s", percent, took, qPrintable(run.err));
    if (answered)
        *answered = run.exitCode == 0;
    return took;
}

void floodFigures(DesktopSession& session, const QByteArray& path, const Flood& flood, double restMb)
{
    std::atomic<bool> stop{false};
    std::thread client([&] { runFlood(flood, path, stop); });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double slowest = 0, highest = 0;
    int failed = 0;
    for (int round = 0; round < 5; ++round) {
        bool answered = false;
        const double took = timeVolume(session, 20 + round, &answered);
        failed += !answered;
        slowest = std::max(slowest, took);
        highest = std::max(highest, residentMb(session.sonabar().pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    stop = true;
    client.join();
    std::printf("%s:\n", flood.name);
    figure("  --volume answered, slowest of 5", slowest, "ms", "under 1000 ms");
    figure("  --volume not answered", failed, "", "0 of 5");
    figure("  resident memory during the flood, above its rest figure", highest - restMb, "MB", "under 5 MB");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    figure("  after the flood, above its rest figure", residentMb(session.sonabar().pid()) - restMb, "MB",
           "under 5 MB");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty()) {
        std::printf("%s is not installed: no figures\n", qPrintable(missing));
        return 0;
    }
    // A thousand connections and the desktop's own descriptors.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    DesktopSession session;
    if (!session.startDisplay() || !session.startSound() || !session.startSonabar() ||
        !session.waitForMainWindow()) {
        std::printf("the private desktop did not start:\n%s\n", qPrintable(session.logs()));
        return 1;
    }
    const QProcessEnvironment env = session.environment();
    const QByteArray path = QFile::encodeName(env.value(QStringLiteral("XDG_RUNTIME_DIR")) +
                                              QStringLiteral("/sonabar/") + SingleInstance::sessionKey(env));
    std::vector<double> rest;
    for (int round = 0; round < 5; ++round)
        rest.push_back(timeVolume(session, 10 + round));
    std::sort(rest.begin(), rest.end());
    figure("at rest: --volume answered (median of 5)", rest[2], "ms", "-");
    const double restMb = residentMb(session.sonabar().pid());
    figure("at rest: resident memory (VmRSS)", restMb, "MB", "-");
    for (const Flood& flood : kFloods)
        floodFigures(session, path, flood, restMb);
    std::printf("(--volume timed from its start to its exit, a new process each time)\n");
    return 0;
}
