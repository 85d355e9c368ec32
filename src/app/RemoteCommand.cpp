#include "app/RemoteCommand.h"

#include "app/RequestReader.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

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

// A name for one line of the socket: no line breaks, tabs or other control characters, and not empty.
std::optional<QString> nameWord(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 256 || std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        }))
        return std::nullopt;
    return trimmed;
}

// The value word of a request, then the rest of the line: "40 Some Program".
std::pair<QString, QString> splitFirst(const QString& text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? std::pair{text, QString()} : std::pair{text.left(space), text.mid(space + 1)};
}

} // namespace

RemoteCommand RemoteCommand::plain(Kind kind)
{
    RemoteCommand c;
    c.kind = kind;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::volume(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)([0-9]{1,3})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int amount = m.captured(2).toInt();
    if (amount > 100)
        return std::nullopt;
    RemoteCommand c = plain(Kind::Volume);
    c.relative = !m.captured(1).isEmpty();
    c.value = m.captured(1) == QLatin1String("-") ? -amount : amount;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::muteChange(const QString& text)
{
    RemoteCommand c = plain(Kind::Mute);
    if (text == QLatin1String("on"))
        c.mute = MuteChange::On;
    else if (text == QLatin1String("off"))
        c.mute = MuteChange::Off;
    else if (text == QLatin1String("toggle"))
        c.mute = MuteChange::Toggle;
    else
        return std::nullopt;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::profile(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    RemoteCommand c = plain(Kind::Profile);
    c.value = text.toInt();
    return c;
}

std::optional<RemoteCommand> RemoteCommand::outputDevice(const QString& text)
{
    const std::optional<QString> name = nameWord(text);
    if (!name)
        return std::nullopt;
    if (*name == QLatin1String("next"))
        return plain(Kind::NextOutput);
    RemoteCommand c = plain(Kind::Output);
    c.output = *name;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::programVolume(const QString& program, const QString& text)
{
    std::optional<RemoteCommand> c = volume(text);
    const std::optional<QString> name = nameWord(program);
    if (!c || !name)
        return std::nullopt;
    c->kind = Kind::ProgramVolume;
    c->program = *name;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::programMute(const QString& program, const QString& text)
{
    std::optional<RemoteCommand> c = muteChange(text);
    const std::optional<QString> name = nameWord(program);
    if (!c || !name)
        return std::nullopt;
    c->kind = Kind::ProgramMute;
    c->program = *name;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::micMute(const QString& text)
{
    std::optional<RemoteCommand> c = muteChange(text);
    if (c)
        c->kind = Kind::MicMute;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::micVolume(const QString& text)
{
    std::optional<RemoteCommand> c = volume(text);
    if (c)
        c->kind = Kind::MicVolume;
    return c;
}

std::optional<RemoteCommand> RemoteCommand::move(const QString& program, const QString& output)
{
    const std::optional<QString> name = nameWord(program);
    const std::optional<QString> device = nameWord(output);
    if (!name || !device)
        return std::nullopt;
    RemoteCommand c = plain(Kind::Move);
    c.program = *name;
    c.output = *device;
    // Two names of 256 characters may take more than a request line holds in UTF-8.
    if (c.toRequest().size() >= RequestReader::kMaxBytes)
        return std::nullopt;
    return c;
}

QByteArray RemoteCommand::volumeWord() const
{
    return (relative && value >= 0 ? QByteArray("+") : QByteArray()) + QByteArray::number(value);
}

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
        return "volume " + volumeWord();
    case Kind::Mute:
        return QByteArray("mute ") + muteWord(mute);
    case Kind::Profile:
        return "profile " + QByteArray::number(value);
    case Kind::Output:
        return "output " + output.toUtf8();
    case Kind::Quit:
        return "quit";
    case Kind::ProgramVolume:
        return "program-volume " + volumeWord() + " " + program.toUtf8();
    case Kind::ProgramMute:
        return QByteArray("program-mute ") + muteWord(mute) + " " + program.toUtf8();
    case Kind::MicMute:
        return QByteArray("mic-mute ") + muteWord(mute);
    case Kind::MicVolume:
        return "mic-volume " + volumeWord();
    case Kind::Move:
        // A tab parts the two names: neither may hold one.
        return "move " + program.toUtf8() + '\t' + output.toUtf8();
    case Kind::NextOutput:
        return "output-next";
    }
    return {};
}

std::optional<RemoteCommand> RemoteCommand::fromRequest(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line.trimmed());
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
        return volume(argument);
    if (word == QLatin1String("mute"))
        return muteChange(argument);
    if (word == QLatin1String("profile"))
        return profile(argument);
    if (word == QLatin1String("output"))
        return outputDevice(argument);
    if (word == QLatin1String("output-next") && bare)
        return plain(Kind::NextOutput);
    if (word == QLatin1String("mic-mute"))
        return micMute(argument);
    if (word == QLatin1String("mic-volume"))
        return micVolume(argument);
    if (word == QLatin1String("program-volume") || word == QLatin1String("program-mute")) {
        const auto [value, program] = splitFirst(argument);
        return word == QLatin1String("program-volume") ? programVolume(program, value)
                                                       : programMute(program, value);
    }
    if (word == QLatin1String("move")) {
        const qsizetype tab = argument.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            return std::nullopt;
        return move(argument.left(tab), argument.mid(tab + 1));
    }
    return std::nullopt;
}
