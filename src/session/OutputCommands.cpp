#include "session/OutputCommands.h"

#include "mixer/OutputChoice.h"
#include "session/MixerSession.h"

#include <QTimer>
#include <algorithm>

namespace {

// How long next() waits for the server to show the new default before it gives up telling it.
constexpr int kAnnounceMs = 3000;

} // namespace

OutputCommands::OutputCommands(OutputDevices* outputs, MixerSession& session)
    : QObject(&session), m_outputs(outputs), m_session(session), m_announceLimit(new QTimer(this))
{
    setObjectName(QStringLiteral("OutputCommands"));
    m_announceLimit->setSingleShot(true);
    m_announceLimit->setInterval(kAnnounceMs);
    connect(m_announceLimit, &QTimer::timeout, this, [this] { m_announce.clear(); });
    connect(&session, &MixerSession::refreshed, this, &OutputCommands::refreshed);
}

std::vector<OutputDevice> OutputCommands::outputs() const
{
    return m_outputs ? m_outputs->list() : std::vector<OutputDevice>{};
}

bool OutputCommands::next()
{
    const std::vector<OutputDevice> all = outputs();
    if (all.size() < 2)
        return false;
    const auto current =
        std::find_if(all.begin(), all.end(), [](const OutputDevice& d) { return d.isDefault; });
    const std::size_t at =
        current == all.end() ? all.size() - 1 : static_cast<std::size_t>(current - all.begin());
    const OutputDevice& chosen = all[(at + 1) % all.size()];
    if (!m_outputs->choose(chosen.name))
        return false;
    m_announce = QString::fromStdString(chosen.description);
    m_announceLimit->start();
    m_session.speedUpRefresh();
    return true;
}

void OutputCommands::refreshed()
{
    if (m_announce.isEmpty() || m_session.stripState(0).name != m_announce)
        return;
    m_announce.clear();
    m_announceLimit->stop();
    emit levelShown();
}

bool OutputCommands::moveStrip(int strip, const std::string& output)
{
    const Discovery& d = m_session.mixer().discovery();
    if (!m_outputs || strip < 1 || strip > d.sourceCount ||
        static_cast<std::size_t>(strip) >= d.lineIds.size())
        return false;
    if (!m_outputs->moveStream(d.lineIds[static_cast<std::size_t>(strip)], output))
        return false;
    m_session.speedUpRefresh();
    return true;
}

OutputCommands::MoveResult OutputCommands::moveProgram(const QString& program, const QString& output)
{
    const auto device = findOutputDevice(outputs(), output.toStdString());
    const QString wanted = program.trimmed();
    bool any = false, moved = false;
    if (m_outputs)
        for (const PlayingStream& s : m_outputs->playing()) {
            if (QString::fromStdString(s.name).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            any = true;
            if (device && s.output != device->name)
                moved = m_outputs->moveStream(s.lineId, device->name) || moved;
        }
    if (!any)
        return MoveResult::NoProgram;
    if (!device)
        return MoveResult::NoOutput;
    if (moved)
        m_session.speedUpRefresh();
    return MoveResult::Moved;
}

QStringList OutputCommands::programs() const
{
    QStringList names;
    if (m_outputs)
        for (const PlayingStream& s : m_outputs->playing()) {
            const QString name = QString::fromStdString(s.name);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
        }
    return names;
}
