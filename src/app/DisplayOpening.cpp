#include "app/DisplayOpening.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// One opening at a time: the program opens its display once.
struct Held
{
    QtMessageHandler previous = nullptr;
    QStringList lines;
    std::function<void()> beforeExit;
};
Held* g_held = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        g_held->lines << qFormatLogMessage(type, context, message);
        return;
    }
    if (g_held->beforeExit)
        g_held->beforeExit();
    const QString line = DisplayOpening::failureLine(QProcessEnvironment::systemEnvironment());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // The application object is half made: nothing of it may run on.
    std::_Exit(1);
}

} // namespace

DisplayOpening::DisplayOpening(std::function<void()> beforeExit)
{
    g_held = new Held{nullptr, {}, std::move(beforeExit)};
    g_held->previous = qInstallMessageHandler(holdMessage);
}

DisplayOpening::~DisplayOpening()
{
    qInstallMessageHandler(g_held->previous);
    for (const QString& line : std::as_const(g_held->lines))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    delete g_held;
    g_held = nullptr;
}

QString DisplayOpening::failureLine(const QProcessEnvironment& env)
{
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    const QString wayland = env.value(QStringLiteral("WAYLAND_DISPLAY"));
    const QString x11 = env.value(QStringLiteral("DISPLAY"));
    QString which;
    if (platform.startsWith(QLatin1String("wayland")) || (platform.isEmpty() && !wayland.isEmpty()))
        which = wayland.isEmpty() ? QStringLiteral("(WAYLAND_DISPLAY is not set)") : wayland;
    else if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb")))
        which = x11.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : x11;
    else
        which = QStringLiteral("of the platform \"%1\"").arg(platform);
    return QStringLiteral("sonabar: cannot open the display %1\n").arg(which);
}
