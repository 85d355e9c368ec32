#include "app/RemoteCommand.h"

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
    // One line of the socket: no line breaks or other control characters, and not empty.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 256 || std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        }))
        return std::nullopt;
    RemoteCommand c = plain(Kind::Output);
    c.output = trimmed;
    return c;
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
        return "volume " + (relative && value >= 0 ? QByteArray("+") : QByteArray()) +
               QByteArray::number(value);
    case Kind::Mute:
        return QByteArray("mute ") + muteWord(mute);
    case Kind::Profile:
        return "profile " + QByteArray::number(value);
    case Kind::Output:
        return "output " + output.toUtf8();
    case Kind::Quit:
        return "quit";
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
    return std::nullopt;
}
