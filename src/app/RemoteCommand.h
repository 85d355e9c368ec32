#pragma once
// What the command line asks of the program: one action for the running instance (or for the one it
// starts), a plain value with its own text form for the instance socket.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct RemoteCommand
{
    enum class Kind
    {
        Show,    // --show, also a plain second start
        Hide,    // --hide
        Toggle,  // --toggle
        Volume,  // --volume +N | -N | N (master, percent)
        Mute,    // --mute on | off | toggle
        Profile, // --profile N (ALT+N)
        Quit,    // --quit (the exit command: settings saved)
    };
    enum class MuteChange
    {
        On,
        Off,
        Toggle,
    };

    Kind kind = Kind::Show;
    int value = 0;         // Volume: percent, signed when relative; Profile: slot 0..9
    bool relative = false; // Volume: +N or -N
    MuteChange mute = MuteChange::Toggle;

    // Only showing may start the program; the other actions are for an instance that runs.
    bool startsProgram() const { return kind == Kind::Show || kind == Kind::Toggle; }

    // One line for the instance socket, such as "volume +5" or "mute toggle"; back from it (nothing
    // for a line that is not one).
    QByteArray toRequest() const;
    static std::optional<RemoteCommand> fromRequest(const QByteArray& line);

    bool operator==(const RemoteCommand&) const = default;
};

struct CommandLine
{
    enum class Outcome
    {
        Run,     // start, or hand `command` to the running instance
        Help,    // print `text` on standard output, exit 0
        Version, // the same
        Error,   // print `text` on standard error, exit 2
    };
    Outcome outcome = Outcome::Run;
    // Empty for a plain start: a running instance is asked to show its mixer.
    std::optional<RemoteCommand> command;
    QString text;
};

// arguments as main() gets them, the program's name first. A QCoreApplication must exist (for the
// program's name in the usage text).
CommandLine parseCommandLine(const QStringList& arguments);
