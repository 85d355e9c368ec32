#include "extras/Launcher.h"

#include "extras/Endpoints.h"
#include "extras/Feedback.h"

#include <QDesktopServices>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Launcher {

bool start(const LaunchTarget& target, std::int64_t* pid)
{
    qint64 started = 0;
#ifdef Q_OS_WIN
    QProcess process;
    process.setProgram(target.program);
    process.setArguments(target.arguments);
    const int show = target.showCommand;
    process.setCreateProcessArgumentsModifier([show](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = static_cast<WORD>(show);
    });
    const bool ok = process.startDetached(&started);
#else
    const bool ok = QProcess::startDetached(target.program, target.arguments, QString(), &started);
#endif
    if (pid)
        *pid = ok ? started : 0;
    return ok;
}

bool startItem(const LaunchTable& table, Command item, std::int64_t* pid)
{
    const std::optional<LaunchTarget> target = table.target(item);
    return target && start(*target, pid);
}

bool openHomePage()
{
    return QDesktopServices::openUrl(QUrl(QLatin1String(Endpoints::kHomePage)));
}

bool sendFeedback(const QString& deviceName)
{
    return QDesktopServices::openUrl(FeedbackUrl(deviceName));
}

bool openHelp(const HelpChoice& help)
{
    switch (help.kind) {
    case HelpChoice::Kind::OpenDocument:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(help.file));
    case HelpChoice::Kind::StartViewer:
        return start({help.program, {help.file}, {}});
    case HelpChoice::Kind::None:
        break;
    }
    return false;
}

} // namespace Launcher
