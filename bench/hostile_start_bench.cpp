// Sonabar started into hostile surroundings, measured from outside: the real program on a private display
// and sound server, with a server that is stopped at the start, a settings file that is a device link, a
// pipe or 300 MB, and a translation with a 10 MB caption. Prints each figure beside its target; no pass
// or fail.

#include "BenchFigures.h"
#include "DesktopSession.h"
#include "ScreenPixels.h"
#include "core/ConfigFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

using bench::Clock;
using bench::ms;
using bench::residentMb;

void figure(const char* what, double value, const char* unit, const char* target)
{
    bench::figure(56, what, value, unit, target);
}

// Milliseconds until done() holds, polling as fast as the display answers; negative when it never did.
double timeUntil(const std::function<bool()>& done)
{
    const auto start = Clock::now();
    while (ms(Clock::now() - start) < DesktopSession::kWaitMs) {
        if (done())
            return ms(Clock::now() - start);
    }
    return -1;
}

int stripCount(const DesktopSession& session)
{
    const QImage image = session.grabMainWindow();
    const QRect bottom(0, image.height() * 2 / 3, image.width(), image.height() - image.height() * 2 / 3);
    return static_cast<int>(ScreenPixels::columnRuns(image, &ScreenPixels::isMarkerGreen, bottom).size());
}

bool startDesktop(DesktopSession& session)
{
    if (session.startDisplay() && session.startSound() && QDir().mkpath(session.programFolder()))
        return true;
    std::printf("the private desktop did not start:\n%s\n", qPrintable(session.logs()));
    return false;
}

// Launch to the window shown on the screen; negative when it did not show.
double startAndTimeWindow(DesktopSession& session)
{
    const auto start = Clock::now();
    if (!session.startSonabar())
        return -1;
    const double shown = timeUntil([&] { return session.mainWindowShown(); });
    return shown < 0 ? -1 : ms(Clock::now() - start);
}

void stoppedServerFigures()
{
    DesktopSession session;
    if (!startDesktop(session) || !session.sound().pause())
        return;
    const double shown = startAndTimeWindow(session);
    if (shown < 0) {
        std::printf("stopped server: no window\n%s\n", qPrintable(session.logs()));
        return;
    }
    figure("stopped server: start to window shown", shown, "ms", "under 1000 ms");
    session.sound().resume();
    const double strips = timeUntil([&] { return stripCount(session) == 3; });
    figure("stopped server: continued to its three strips shown", strips, "ms",
           "under 500 ms, as a reconnect");
}

void settingsFigures(const char* label, const std::function<bool(const QString& path)>& place)
{
    DesktopSession session;
    if (!startDesktop(session))
        return;
    if (!place(session.programFolder() + QStringLiteral("/Sonabar.ini"))) {
        std::printf("%s: the settings file could not be placed\n", label);
        return;
    }
    const double shown = startAndTimeWindow(session);
    char what[96];
    std::snprintf(what, sizeof what, "settings %s: start to window shown", label);
    if (shown < 0) {
        std::printf("%s: no window\n%s\n", what, qPrintable(session.logs()));
        return;
    }
    figure(what, shown, "ms", "under 1000 ms");
    std::snprintf(what, sizeof what, "  resident memory with the window shown (VmRSS)");
    figure(what, residentMb(session.sonabar().pid()), "MB", "under 60 MB");
}

void captionFigures()
{
    DesktopSession session;
    if (!startDesktop(session))
        return;
    QFile language(session.programFolder() + QStringLiteral("/Language.txt"));
    if (!language.open(QIODevice::WriteOnly))
        return;
    language.write("free\r\nfree\r\nfree\r\n{");
    language.write(QByteArray(10 * 1024 * 1024, 'W'));
    language.write("}\r\n");
    language.close();
    const double shown = startAndTimeWindow(session);
    if (shown < 0 || !session.focusMainWindow()) {
        std::printf("10 MB caption: no window\n%s\n", qPrintable(session.logs()));
        return;
    }
    figure("10 MB caption: start to window shown", shown, "ms", "under 1000 ms");
    const auto pressed = Clock::now();
    if (!session.key(QStringLiteral("F10")))
        return;
    const double menu = timeUntil([&] { return session.popupMenu() != 0; });
    figure("10 MB caption: F10 to the menu shown", menu < 0 ? -1 : ms(Clock::now() - pressed), "ms",
           "well under 1000 ms");
    figure("  resident memory with the menu open (VmRSS)", residentMb(session.sonabar().pid()), "MB", "-");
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
    stoppedServerFigures();
    settingsFigures("as a link to /dev/zero",
                    [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); });
    settingsFigures("as a named pipe", [](const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    });
    settingsFigures("as a 300 MB file", [](const QString& path) {
        QFile f(path);
        const QByteArray stored = FormatConfiguration(Settings{}, WindowTwips{1500, 1500, 9000, 2400});
        return f.open(QIODevice::WriteOnly) && f.write(stored) == stored.size() &&
               f.resize(300LL * 1024 * 1024);
    });
    captionFigures();
    std::printf("(times from the launch, polling the display as fast as it answers)\n");
    return 0;
}
