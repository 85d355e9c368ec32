#pragma once
// The outputs by key, menu and command line beyond the Output Device menu: the next output as the
// default, and one stream moved to another output.

#include "mixer/OutputDevices.h"

#include <QObject>
#include <QString>
#include <QStringList>

class MixerSession;
class QTimer;

class OutputCommands : public QObject
{
    Q_OBJECT

public:
    // outputs: the back end's choice of outputs; nullptr for a back end with one output.
    OutputCommands(OutputDevices* outputs, MixerSession& session);

    std::vector<OutputDevice> outputs() const;
    // There is more than one output to play on.
    bool hasChoice() const { return outputs().size() > 1; }

    // The output after the default one in the menu's order (the first after the last) becomes the
    // default, the playing streams going with it. False with fewer than two outputs. Once the mixer
    // shows the new output, levelShown() tells it.
    bool next();
    // Strip i's stream to the output of that name; false when the strip has no stream or it is unknown.
    bool moveStrip(int strip, const std::string& output);

    enum class MoveResult
    {
        Moved,
        NoProgram,
        NoOutput,
    };
    // Every stream of the program (its name as its strip shows it, case-blind) to the output (its
    // name, index or description).
    MoveResult moveProgram(const QString& program, const QString& output);
    // The names of the programs playing, each once.
    QStringList programs() const;

signals:
    // The output chosen by next() is now the master: the session shows its level as a user's change.
    void levelShown();

private:
    void refreshed();

    OutputDevices* m_outputs;
    MixerSession& m_session;
    QString m_announce; // the description of the output next() chose, until the strips show it
    QTimer* m_announceLimit;
};
