#pragma once
// What the command line asks of the program: one action for the running instance (or for the one it
// starts), a plain value with its own text form for the instance socket.

#include <QByteArray>
#include <QString>
#include <optional>

struct RemoteCommand
{
    enum class Kind
    {
        Show,          // --show, also a plain second start
        Hide,          // --hide
        Toggle,        // --toggle
        Volume,        // --volume +N | -N | N (master, percent)
        Mute,          // --mute on | off | toggle
        Profile,       // --profile N (ALT+N)
        Output,        // --output NAME | INDEX (the default output device)
        Quit,          // --quit (the exit command: settings saved)
        ProgramVolume, // --volume NAME +N | -N | N (that program's streams)
        ProgramMute,   // --mute NAME on | off | toggle
        MicMute,       // --mic-mute on | off | toggle (the default input)
        MicVolume,     // --mic-volume +N | -N | N
        Move,          // --move NAME OUTPUT (that program's streams to another output)
        NextOutput,    // --output next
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
    QString output;  // Output, Move: a device's name, description or index
    QString program; // ProgramVolume, ProgramMute, Move: the program's name as its strip shows it

    // Only showing may start the program; the other actions are for an instance that runs.
    bool startsProgram() const { return kind == Kind::Show || kind == Kind::Toggle; }

    // One line for the instance socket, such as "volume +5" or "mute toggle"; back from it (nothing
    // for a line that is not one).
    QByteArray toRequest() const;
    QByteArray volumeWord() const; // "+5", "-5", "40"
    static std::optional<RemoteCommand> fromRequest(const QByteArray& line);

    // The values as the command line gives them; nothing for one that is not a value of that action.
    static std::optional<RemoteCommand> volume(const QString& text);       // "+5", "-5", "40"
    static std::optional<RemoteCommand> muteChange(const QString& text);   // "on", "off", "toggle"
    static std::optional<RemoteCommand> profile(const QString& text);      // "0".."9"
    static std::optional<RemoteCommand> outputDevice(const QString& text); // also "next"
    // The same for a program's streams and the input; nothing for a name or value that is not one.
    static std::optional<RemoteCommand> programVolume(const QString& program, const QString& text);
    static std::optional<RemoteCommand> programMute(const QString& program, const QString& text);
    static std::optional<RemoteCommand> micMute(const QString& text);
    static std::optional<RemoteCommand> micVolume(const QString& text);
    static std::optional<RemoteCommand> move(const QString& program, const QString& output);
    static RemoteCommand plain(Kind kind);

    bool operator==(const RemoteCommand&) const = default;
};
