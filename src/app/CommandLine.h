#pragma once
// The command line, read before any display is opened. The help, the version and the autostart entry
// do their work and end; an action goes to the running Sonabar (or to the one that starts). Qt's own
// options (-platform, -session and the like) are left for QApplication.

#include "app/RemoteCommand.h"

#include <QString>
#include <QStringList>
#include <optional>

class AutostartEntry;

struct CommandLine
{
    static constexpr int kFailed = 1;     // the option's work could not be done
    static constexpr int kUsageError = 2; // the command line could not be read

    enum class Outcome
    {
        Run,       // start, or hand `command` to the running instance
        Help,      // print `text` on standard output, exit 0
        Version,   // the same
        Autostart, // write (`autostart` "on") or remove ("off") the autostart entry, then end
        Error,     // print `text` on standard error, exit 2
    };
    Outcome outcome = Outcome::Run;
    // Empty for a plain start: a running instance is asked to show its mixer.
    std::optional<RemoteCommand> command;
    QString text;
    QString autostart;
};

// arguments as main() gets them, the program's name first; autostartPath names the entry in the help.
// A QCoreApplication must exist (for the program's name in the usage text).
CommandLine parseCommandLine(const QStringList& arguments, const QString& autostartPath = {});

// What --autostart on|off did: the exit code and the texts for standard output and standard error.
struct AutostartOutcome
{
    int exitCode = 0;
    QString output;
    QString errors;
};
AutostartOutcome switchAutostart(const QString& value, const AutostartEntry& entry);
