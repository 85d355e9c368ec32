#pragma once
// The command line, read before the program starts. The options that do their work and end (the help,
// the version, the autostart entry) need no display. Without arguments, or with only Qt's own options
// (-platform, -session and the like, which QApplication reads), the program starts as usual.

#include <QString>
#include <QStringList>

class AutostartEntry;

class CommandLine
{
public:
    static constexpr int kFailed = 1;     // the option's work could not be done
    static constexpr int kUsageError = 2; // the command line could not be read

    struct Outcome
    {
        bool startProgram = true; // false: the process ends with exitCode
        int exitCode = 0;
        QString output; // for standard output
        QString errors; // for standard error
    };

    // arguments: as QCoreApplication::arguments() gives them, the program first.
    static Outcome run(const QStringList& arguments, const AutostartEntry& autostart);
};
