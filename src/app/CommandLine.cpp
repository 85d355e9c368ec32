#include "app/CommandLine.h"

#include "app/AutostartEntry.h"
#include "app/RequestReader.h"
#include "extras/ProgramVersion.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <tuple>
#include <vector>

namespace {

// Qt's own options, left for QApplication: those that take a value, then the switches.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title"};
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

struct Options
{
    QCommandLineOption show{QStringLiteral("show"),
                            QStringLiteral("Show the mixer (starts Sonabar if needed).")};
    QCommandLineOption hide{QStringLiteral("hide"), QStringLiteral("Hide the mixer to the tray.")};
    QCommandLineOption toggle{
        QStringLiteral("toggle"),
        QStringLiteral("Show the mixer, or hide it when shown (starts Sonabar if needed).")};
    QCommandLineOption volume{
        QStringLiteral("volume"),
        QStringLiteral("Set the master level in percent (40), or step it (+5, -5). With a program's name "
                       "first (--volume NAME 40): the level of that program's streams."),
        QStringLiteral("level")};
    QCommandLineOption mute{QStringLiteral("mute"),
                            QStringLiteral("Mute the master line: on, off or toggle. With a program's name "
                                           "first (--mute NAME on): that program's streams."),
                            QStringLiteral("on|off|toggle")};
    QCommandLineOption micMute{QStringLiteral("mic-mute"),
                               QStringLiteral("Mute the microphone (the default input): on, off or toggle."),
                               QStringLiteral("on|off|toggle")};
    QCommandLineOption micVolume{
        QStringLiteral("mic-volume"),
        QStringLiteral("Set the microphone's level in percent, or step it (+5, -5)."),
        QStringLiteral("level")};
    QCommandLineOption move{QStringLiteral("move"),
                            QStringLiteral("Move a program's streams to another output (--move NAME OUTPUT; "
                                           "the output by its name, description or index)."),
                            QStringLiteral("name")};
    QCommandLineOption profile{QStringLiteral("profile"),
                               QStringLiteral("Apply audio profile 0..9 (as ALT+N)."), QStringLiteral("N")};
    QCommandLineOption output{QStringLiteral("output"),
                              QStringLiteral("Make this output device the default (its name, description "
                                             "or index), on a sound server; next: the next one."),
                              QStringLiteral("device")};
    QCommandLineOption quit{QStringLiteral("quit"), QStringLiteral("Exit Sonabar, saving its settings.")};
    QCommandLineOption autostart{QStringLiteral("autostart"), QString(), QStringLiteral("on|off")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version.")};
};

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

// Qt wraps the option texts at 79 columns, cutting a word longer than the room beside the options; the
// autostart file's path, which may be that long, stands whole on a line of its own below them.
QString helpText(const QCommandLineParser& parser, const QString& autostartPath)
{
    return parser.helpText() + QStringLiteral("\nThe autostart entry:\n  %1\n")
                                   .arg(autostartPath.isEmpty()
                                            ? QStringLiteral("the desktop's autostart folder")
                                            : autostartPath);
}

CommandLine usageError(const QString& message, const QCommandLineParser& parser, const QString& autostartPath)
{
    CommandLine line;
    line.outcome = CommandLine::Outcome::Error;
    line.text = QStringLiteral("sonabar: ") + message +
                QStringLiteral("\nTry 'sonabar --help' for the options.\n") + helpText(parser, autostartPath);
    return line;
}

// "--volume NAME -5": the step after a program's name would read as an option; it goes after "--",
// where every word is an argument.
QStringList stepsAsArguments(QStringList arguments)
{
    static const QRegularExpression step(QStringLiteral("^-[0-9]+$"));
    const auto isVolume = [](const QString& a) {
        return a == QLatin1String("--volume") || a == QLatin1String("-volume");
    };
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        if (arguments[k] == QLatin1String("--"))
            return arguments;
        const bool afterName =
            (k >= 3 && isVolume(arguments[k - 2]) && !arguments[k - 1].startsWith(QLatin1Char('-'))) ||
            arguments[k - 1].startsWith(QLatin1String("--volume="));
        if (afterName && step.match(arguments[k]).hasMatch()) {
            const QString moved = arguments.takeAt(k);
            arguments << QStringLiteral("--") << moved;
            return arguments;
        }
    }
    return arguments;
}

CommandLine finished(CommandLine::Outcome outcome, const QString& text)
{
    CommandLine line;
    line.outcome = outcome;
    line.text = text;
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& autostartPath)
{
    Options o;
    o.autostart.setDescription(QStringLiteral(
        "on: start Sonabar at every login, through the autostart entry named below; off: no longer, by "
        "removing that entry."));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A compact tray audio mixer. Without options it starts, or shows the mixer of\n"
                       "the Sonabar that already runs. The other options act on that running Sonabar."));
    // Qt's options are single-dash words (-platform xcb); ours are read the same way with one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({o.show, o.hide, o.toggle, o.volume, o.mute, o.micMute, o.micVolume, o.profile,
                       o.output, o.move, o.quit, o.autostart, o.help, o.version});
    addQtOptions(parser);
    if (!parser.parse(stepsAsArguments(arguments)))
        return usageError(parser.errorText(), parser, autostartPath);
    // A program's name comes as the option's value, the level, mute word or output after it.
    const QStringList positional = parser.positionalArguments();
    const bool named =
        positional.size() == 1 &&
        parser.values(o.volume).size() + parser.values(o.mute).size() + parser.values(o.move).size() == 1;
    if (!positional.isEmpty() && !named)
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(positional.constFirst()), parser,
                          autostartPath);
    if (parser.isSet(o.move) && !named)
        return usageError(QStringLiteral("--move takes a program's name and an output."), parser,
                          autostartPath);
    if (parser.isSet(o.help))
        return finished(CommandLine::Outcome::Help, helpText(parser, autostartPath));
    if (parser.isSet(o.version))
        return finished(CommandLine::Outcome::Version,
                        QStringLiteral("Sonabar %1\n").arg(ProgramVersion::current().text()));

    std::vector<RemoteCommand> actions;
    for (const auto& [option, kind] :
         {std::pair{&o.show, RemoteCommand::Kind::Show}, std::pair{&o.hide, RemoteCommand::Kind::Hide},
          std::pair{&o.toggle, RemoteCommand::Kind::Toggle}, std::pair{&o.quit, RemoteCommand::Kind::Quit}})
        if (parser.isSet(*option))
            actions.push_back(RemoteCommand::plain(kind));
    struct Valued
    {
        const QCommandLineOption* option;
        std::optional<RemoteCommand> (*make)(const QString&);
        const char* expects;
    };
    if (named) {
        const QString value = positional.constFirst();
        const auto& [option, command, expects] =
            parser.isSet(o.volume)
                ? std::tuple{&o.volume, RemoteCommand::programVolume(parser.value(o.volume), value),
                             "a program's name and a percent 0..100, or +N or -N"}
            : parser.isSet(o.mute)
                ? std::tuple{&o.mute, RemoteCommand::programMute(parser.value(o.mute), value),
                             "a program's name and on, off or toggle"}
                : std::tuple{&o.move, RemoteCommand::move(parser.value(o.move), value),
                             "a program's name and an output's name, description or index"};
        if (!command)
            return usageError(
                QStringLiteral("--%1 takes %2, not '%3 %4'.")
                    .arg(option->names().constFirst(), QLatin1String(expects), parser.value(*option), value),
                parser, autostartPath);
        actions.push_back(*command);
    }
    const Valued valued[] = {
        {&o.volume, &RemoteCommand::volume, "a percent 0..100, or +N or -N to step"},
        {&o.mute, &RemoteCommand::muteChange, "on, off or toggle"},
        {&o.micMute, &RemoteCommand::micMute, "on, off or toggle"},
        {&o.micVolume, &RemoteCommand::micVolume, "a percent 0..100, or +N or -N to step"},
        {&o.profile, &RemoteCommand::profile, "a slot 0..9"},
        {&o.output, &RemoteCommand::outputDevice, "a device's name, description or index, or next"},
    };
    for (const Valued& v : valued) {
        if (named && (v.option == &o.volume || v.option == &o.mute))
            continue;
        for (const QString& value : parser.values(*v.option)) {
            const std::optional<RemoteCommand> c = v.make(value);
            if (!c)
                return usageError(QStringLiteral("--%1 takes %2, not '%3'.")
                                      .arg(v.option->names().constFirst(), QLatin1String(v.expects), value),
                                  parser, autostartPath);
            actions.push_back(*c);
        }
    }
    if (parser.isSet(o.autostart)) {
        const QString value = parser.value(o.autostart).toLower();
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return usageError(
                QStringLiteral("--autostart takes on or off, not '%1'.").arg(parser.value(o.autostart)),
                parser, autostartPath);
        if (!actions.empty())
            return usageError(QStringLiteral("give one action at a time."), parser, autostartPath);
        CommandLine line;
        line.outcome = CommandLine::Outcome::Autostart;
        line.autostart = value;
        return line;
    }
    if (actions.size() > 1)
        return usageError(QStringLiteral("give one action at a time."), parser, autostartPath);
    if (!actions.empty() && actions.front().toRequest().size() >= RequestReader::kMaxBytes)
        return usageError(QStringLiteral("the names are too long."), parser, autostartPath);
    CommandLine line;
    if (!actions.empty())
        line.command = actions.front();
    return line;
}

AutostartOutcome switchAutostart(const QString& value, const AutostartEntry& entry)
{
    const auto failed = [](const QString& error) {
        return AutostartOutcome{CommandLine::kFailed, {}, QStringLiteral("sonabar: %1\n").arg(error)};
    };
    if (value == QLatin1String("on")) {
        if (const QString error = entry.write(); !error.isEmpty())
            return failed(error);
        return {0,
                QStringLiteral("Sonabar starts at login from now on (%1 starts %2).\n")
                    .arg(entry.path(), entry.programFile()),
                {}};
    }
    if (!entry.exists())
        return {
            0, QStringLiteral("Sonabar did not start at login (there is no %1).\n").arg(entry.path()), {}};
    if (const QString error = entry.remove(); !error.isEmpty())
        return failed(error);
    return {0, QStringLiteral("Sonabar no longer starts at login (%1 removed).\n").arg(entry.path()), {}};
}
