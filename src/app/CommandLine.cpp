#include "app/CommandLine.h"

#include "app/AutostartEntry.h"
#include "extras/ProgramVersion.h"

#include <QCommandLineParser>

namespace {

// Qt's own options, left for QApplication: those that take a value, then the switches.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title"};
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

using Outcome = CommandLine::Outcome;

Outcome finished(const QString& output)
{
    return {false, 0, output, {}};
}

Outcome failed(int exitCode, const QString& error)
{
    return {false, exitCode, {}, QStringLiteral("sonabar: %1\n").arg(error)};
}

Outcome usageError(const QString& error)
{
    return failed(CommandLine::kUsageError,
                  error + QStringLiteral("\nTry 'sonabar --help' for the options."));
}

Outcome switchAutostart(const QString& value, const AutostartEntry& entry)
{
    const QString v = value.toLower();
    if (v == QStringLiteral("on")) {
        if (const QString error = entry.write(); !error.isEmpty())
            return failed(CommandLine::kFailed, error);
        return finished(QStringLiteral("Sonabar starts at login from now on (%1 starts %2).\n")
                            .arg(entry.path(), entry.programFile()));
    }
    if (v == QStringLiteral("off")) {
        if (!entry.exists())
            return finished(
                QStringLiteral("Sonabar did not start at login (there is no %1).\n").arg(entry.path()));
        if (const QString error = entry.remove(); !error.isEmpty())
            return failed(CommandLine::kFailed, error);
        return finished(
            QStringLiteral("Sonabar no longer starts at login (%1 removed).\n").arg(entry.path()));
    }
    return usageError(QStringLiteral("--autostart takes on or off, not '%1'.").arg(value));
}

void addQtOptions(QCommandLineParser& parser)
{
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption o(QString::fromLatin1(name), {}, QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : kQtSwitches) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

} // namespace

CommandLine::Outcome CommandLine::run(const QStringList& arguments, const AutostartEntry& autostart)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform xcb); ours are read the same way with one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Sonabar, a compact audio mixer in the system tray.\n"
                                                    "Without options it starts the mixer; each option below "
                                                    "does its work and ends."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption autostartOption(
        QStringLiteral("autostart"),
        QStringLiteral("on: start Sonabar at every login, through %1; off: no longer, by removing that file.")
            .arg(autostart.path()),
        QStringLiteral("on|off"));
    parser.addOptions({help, version, autostartOption});
    addQtOptions(parser);

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    if (parser.isSet(help))
        return finished(parser.helpText());
    if (parser.isSet(version))
        return finished(QStringLiteral("Sonabar %1\n").arg(ProgramVersion::current().text()));
    if (parser.isSet(autostartOption))
        return switchAutostart(parser.value(autostartOption), autostart);
    return {};
}
