#pragma once
// One program's streams from the command line, by the name its strip shows (case-blind): every strip
// of that name changes, as the user would change each of them.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class MixerSession;

class ProgramCommands
{
public:
    explicit ProgramCommands(MixerSession& session) : m_session(session) {}

    // The source strips of that name; empty when no strip has it.
    std::vector<int> strips(const QString& name) const;
    // The names the source strips show, each once, in the strips' order.
    QStringList names() const;

    // Each gives false when no strip has the name. percent: 0..100, or a step when relative.
    bool setLevel(const QString& name, int percent, bool relative);
    // muted: nothing toggles; a toggle mutes them all unless all are muted already.
    bool setMute(const QString& name, std::optional<bool> muted);

private:
    MixerSession& m_session;
};
