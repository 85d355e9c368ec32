#include "app/RemoteCommand.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <vector>

namespace {

constexpr int kProfileSlots = 10;

struct Options
{
    QCommandLineOption show{QStringLiteral("show"),
                            QStringLiteral("Show the mixer (starts Sonabar if needed).")};
    QCommandLineOption hide{QStringLiteral("hide"), QStringLiteral("Hide the mixer to the tray.")};
    QCommandLineOption toggle{
        QStringLiteral("toggle"),
        QStringLiteral("Show the mixer, or hide it when shown (starts Sonabar if needed).")};
    QCommandLineOption volume{QStringLiteral("volume"),
                              QStringLiteral("Set the master level in percent (40), or step it (+5, -5)."),
                              QStringLiteral("level")};
    QCommandLineOption mute{QStringLiteral("mute"),
                            QStringLiteral("Mute the master line: on, off or toggle."),
                            QStringLiteral("on|off|toggle")};
    QCommandLineOption profile{QStringLiteral("profile"),
                               QStringLiteral("Apply audio profile 0..9 (as ALT+N)."), QStringLiteral("N")};
    QCommandLineOption quit{QStringLiteral("quit"), QStringLiteral("Exit Sonabar, saving its settings.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the version.")};
};

// "+5", "-5" and "40"; nothing for anything else or a value outside 0..100.
std::optional<RemoteCommand> volumeCommand(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)([0-9]{1,3})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int amount = m.captured(2).toInt();
    if (amount > 100)
        return std::nullopt;
    RemoteCommand c;
    c.kind = RemoteCommand::Kind::Volume;
    c.relative = !m.captured(1).isEmpty();
    c.value = m.captured(1) == QLatin1String("-") ? -amount : amount;
    return c;
}

std::optional<RemoteCommand> muteCommand(const QString& text)
{
    RemoteCommand c;
    c.kind = RemoteCommand::Kind::Mute;
    if (text == QLatin1String("on"))
        c.mute = RemoteCommand::MuteChange::On;
    else if (text == QLatin1String("off"))
        c.mute = RemoteCommand::MuteChange::Off;
    else if (text == QLatin1String("toggle"))
        c.mute = RemoteCommand::MuteChange::Toggle;
    else
        return std::nullopt;
    return c;
}

std::optional<RemoteCommand> profileCommand(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    RemoteCommand c;
    c.kind = RemoteCommand::Kind::Profile;
    c.value = text.toInt();
    return c;
}

RemoteCommand plain(RemoteCommand::Kind kind)
{
    RemoteCommand c;
    c.kind = kind;
    return c;
}

const char* muteWord(RemoteCommand::MuteChange m)
{
    switch (m) {
    case RemoteCommand::MuteChange::On:
        return "on";
    case RemoteCommand::MuteChange::Off:
        return "off";
    case RemoteCommand::MuteChange::Toggle:
        break;
    }
    return "toggle";
}

CommandLine usageError(const QString& message, const QCommandLineParser& parser)
{
    return {CommandLine::Outcome::Error, std::nullopt,
            QStringLiteral("sonabar: ") + message + QLatin1Char('\n') + parser.helpText()};
}

} // namespace

QByteArray RemoteCommand::toRequest() const
{
    switch (kind) {
    case Kind::Show:
        return "show";
    case Kind::Hide:
        return "hide";
    case Kind::Toggle:
        return "toggle";
    case Kind::Volume:
        return "volume " + (relative && value >= 0 ? QByteArray("+") : QByteArray()) +
               QByteArray::number(value);
    case Kind::Mute:
        return QByteArray("mute ") + muteWord(mute);
    case Kind::Profile:
        return "profile " + QByteArray::number(value);
    case Kind::Quit:
        return "quit";
    }
    return {};
}

std::optional<RemoteCommand> RemoteCommand::fromRequest(const QByteArray& line)
{
    const QString text = QString::fromLatin1(line.trimmed());
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    const QString word = space < 0 ? text : text.left(space);
    const QString argument = space < 0 ? QString() : text.mid(space + 1);
    const bool bare = space < 0;
    if (word == QLatin1String("show") && bare)
        return plain(Kind::Show);
    if (word == QLatin1String("hide") && bare)
        return plain(Kind::Hide);
    if (word == QLatin1String("toggle") && bare)
        return plain(Kind::Toggle);
    if (word == QLatin1String("quit") && bare)
        return plain(Kind::Quit);
    if (word == QLatin1String("volume"))
        return volumeCommand(argument);
    if (word == QLatin1String("mute"))
        return muteCommand(argument);
    if (word == QLatin1String("profile"))
        return profileCommand(argument);
    return std::nullopt;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    const Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A compact tray audio mixer. Without options it starts, or shows the mixer of the\n"
                       "Sonabar that already runs. The other options act on that running Sonabar."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({o.show, o.hide, o.toggle, o.volume, o.mute, o.profile, o.quit, o.help, o.version});
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), parser);
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()),
            parser);
    if (parser.isSet(o.help))
        return {CommandLine::Outcome::Help, std::nullopt, parser.helpText()};
    if (parser.isSet(o.version))
        return {CommandLine::Outcome::Version, std::nullopt,
                QStringLiteral("Sonabar %1.%2.%3\n")
                    .arg(SONABAR_VERSION_MAJOR)
                    .arg(SONABAR_VERSION_MINOR)
                    .arg(SONABAR_VERSION_PATCH)};

    std::vector<RemoteCommand> actions;
    for (const auto& [option, kind] :
         {std::pair{&o.show, RemoteCommand::Kind::Show}, std::pair{&o.hide, RemoteCommand::Kind::Hide},
          std::pair{&o.toggle, RemoteCommand::Kind::Toggle}, std::pair{&o.quit, RemoteCommand::Kind::Quit}})
        if (parser.isSet(*option))
            actions.push_back(plain(kind));
    struct Valued
    {
        const QCommandLineOption* option;
        std::optional<RemoteCommand> (*make)(const QString&);
        const char* expects;
    };
    const Valued valued[] = {
        {&o.volume, &volumeCommand, "a percent 0..100, or +N or -N to step"},
        {&o.mute, &muteCommand, "on, off or toggle"},
        {&o.profile, &profileCommand, "a slot 0..9"},
    };
    for (const Valued& v : valued) {
        for (const QString& value : parser.values(*v.option)) {
            const std::optional<RemoteCommand> c = v.make(value);
            if (!c)
                return usageError(QStringLiteral("--%1 takes %2, not '%3'")
                                      .arg(v.option->names().constFirst(), QLatin1String(v.expects), value),
                                  parser);
            actions.push_back(*c);
        }
    }
    if (actions.size() > 1)
        return usageError(QStringLiteral("give one action at a time"), parser);
    return {CommandLine::Outcome::Run, actions.empty() ? std::nullopt : std::optional(actions.front()), {}};
}
