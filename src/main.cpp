#include "app/AutostartEntry.h"
#include "app/CommandLine.h"
#include "app/Startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc > 1) {
        // Options that do their work and end need no display, so they are read before the GUI exists.
        const QCoreApplication commandLineApp(argc, argv);
        const CommandLine::Outcome outcome =
            CommandLine::run(QCoreApplication::arguments(), AutostartEntry::forThisUser());
        std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
        std::fputs(outcome.errors.toLocal8Bit().constData(), stderr);
        if (!outcome.startProgram)
            return outcome.exitCode;
    }
    QApplication app(argc, argv);
    return runSonabar(app);
}
