#include "session/ProgramCommands.h"

#include "mixer/ValueScale.h"
#include "session/MixerSession.h"

#include <algorithm>

std::vector<int> ProgramCommands::strips(const QString& name) const
{
    std::vector<int> found;
    const QString wanted = name.trimmed();
    for (int i = 1; i <= std::min(m_session.sourceCount(), MixerSession::kStrips - 1); ++i)
        if (m_session.stripState(i).shown && m_session.lineName(i).compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(i);
    return found;
}

QStringList ProgramCommands::names() const
{
    QStringList names;
    for (int i = 1; i <= std::min(m_session.sourceCount(), MixerSession::kStrips - 1); ++i) {
        const QString name = m_session.lineName(i);
        if (m_session.stripState(i).shown && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

bool ProgramCommands::setLevel(const QString& name, int percent, bool relative)
{
    const std::vector<int> found = strips(name);
    for (int i : found) {
        const int now = m_session.stripState(i).level;
        const int position = relative ? now - percent * ValueScale::kPercentStep
                                      : ValueScale::positionFromPercent(std::clamp(percent, 0, 100));
        m_session.setLevel(i, position);
    }
    return !found.empty();
}

bool ProgramCommands::setMute(const QString& name, std::optional<bool> muted)
{
    const std::vector<int> found = strips(name);
    const bool allMuted =
        std::all_of(found.begin(), found.end(), [this](int i) { return m_session.stripState(i).muted; });
    const bool target = muted.value_or(!allMuted);
    for (int i : found)
        m_session.setMuteBox(i, target);
    return !found.empty();
}
