// MixerSession: the strips against the mixer: states from discovery, the refresh, and the write path.
#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "session/MixerSession.h"
#include "session/MixerView.h"

#include <QTimer>

QString MixerSession::lineName(int i) const
{
    const Discovery& d = m_mixer->discovery();
    const int tone = i - d.trebleRow();
    if (d.isToneRow(i) && tone >= 0 && tone < 2 && !m_toneNames[static_cast<std::size_t>(tone)].isEmpty())
        return m_toneNames[static_cast<std::size_t>(tone)];
    // Converted only when the discovered name changed, which is seldom: the refresh runs often.
    NameCopy& copy = m_nameCopies[static_cast<std::size_t>(i)];
    const std::string& found = d.lines[static_cast<std::size_t>(i)].name;
    if (!copy.valid || copy.found != found) {
        copy.found = found;
        copy.text = QString::fromStdString(found);
        copy.valid = true;
    }
    return copy.text;
}

// What strip i is to show after the last pass. Whether it is in the window changes only when the
// strips are rebuilt; the refresh carries its shown flag over.
StripState MixerSession::computeState(int i) const
{
    const Discovery& d = m_mixer->discovery();
    const LineView& line = d.lines[static_cast<std::size_t>(i)];
    StripState s = m_states[static_cast<std::size_t>(i)];
    const QString name = lineName(i);
    if (name != s.name || m_iconSourceCount[static_cast<std::size_t>(i)] != d.sourceCount + 1) {
        s.name = name;
        s.icon = StripIcon::ChooseStripIcon(i, d.sourceCount, s.name, m_mixer->streamSources());
    }
    s.enabled = line.sliderEnabled;
    s.hasMute = line.muteEnabled;
    s.markerShown = line.markerShown;
    s.buttonFace = line.buttonFace;
    if (m_mixer->hasRow(i)) {
        const ChannelRecord& row = m_mixer->row(i);
        s.level = row.Volume;
        s.muted = row.MuteValue != 0;
        s.mutedLook = s.muted;
        s.hasVolume = row.VolumeControlID != 0;
    }
    return s;
}

int MixerSession::computeLastStrip() const
{
    const int rows = std::min(m_mixer->sourceCount() + 2, kStrips - 1);
    int last = 0;
    for (int i = 0; i <= rows; ++i)
        if (m_mixer->discovery().lines[static_cast<std::size_t>(i)].sliderEnabled)
            last = i;
    return last;
}

void MixerSession::stripsChanged(bool rebuilt)
{
    for (int i = 0; i < kStrips; ++i)
        m_iconSourceCount[static_cast<std::size_t>(i)] = m_mixer->sourceCount() + 1;
    emit refreshed();
    if (m_view)
        m_view->stripsChanged(rebuilt);
}

void MixerSession::syncStrips()
{
    const int rows = std::min(m_mixer->sourceCount() + 2, kStrips - 1);
    for (int i = 0; i <= rows; ++i) {
        StripState s = computeState(i);
        s.shown = s.enabled;
        m_states[static_cast<std::size_t>(i)] = s;
    }
    // Strips past the last line have no line any more.
    for (int i = rows + 1; i < kStrips; ++i)
        m_states[static_cast<std::size_t>(i)].shown = false;
    m_lastStrip = computeLastStrip();
}

void MixerSession::rebuildStrips()
{
    syncStrips();
    stripsChanged(true);
}

void MixerSession::runDiscovery()
{
    MixerDevice& m = mixer();
    if (takeNewConnection()) {
        // A new connection may hold other lines under the ids the strips know: all are found anew.
        if (m_started) {
            rebuildLineSet();
            return;
        }
        m.forgetLines();
    }
    const auto linesBefore = m.discovery().lineIds;
    const MixerDevice::PassOptions options{m_app.settings.ReverseTrebBassLogic, m_app.settings.ShowTrebBass};
    m.DiscoverChannels(options);
    if (m_started && m.discovery().lineIds != linesBefore)
        rebuildLineSet();
}

bool MixerSession::takeNewConnection()
{
    const unsigned connections = m_mixer->backend()->connectionCount();
    if (connections == m_connectionsSeen)
        return false;
    m_connectionsSeen = connections;
    return true;
}

// The set of lines changed (a stream came or went, or another output became the default): the strips
// go back to how they were built and are discovered anew, as at start.
void MixerSession::rebuildLineSet()
{
    MixerDevice& m = mixer();
    m.forgetLines();
    m.DiscoverChannels({m_app.settings.ReverseTrebBassLogic, m_app.settings.ShowTrebBass});
    nameLateDevice();
    auto& selected = m_app.settings.SelectedSlider;
    selected = static_cast<std::int16_t>(std::clamp<int>(selected, 0, m.sourceCount() + 2));
    applySpecialControl();
    rebuildStrips();
}

// An output that came after the start names the device item, which has waited with no name.
void MixerSession::nameLateDevice()
{
    if (!mixer().adoptDeviceName())
        return;
    const QString shown = m_menu->caption(Command::Product);
    m_menu->setCaption(Command::Product, shown.chopped(shown.endsWith(QLatin1String("...")) ? 3 : 0) +
                                             QString::fromStdString(mixer().deviceName()) +
                                             QStringLiteral("..."));
}

void MixerSession::refreshMasterMarks()
{
    const ChannelRecord& master = m_mixer->row(0);
    const int m = master.MuteValue;
    const bool on = master.OnOffValue != 0;
    if (m != m_lastMasterMute.value_or(0)) {
        m_menu->setChecked(Command::Mute, m != 0);
        m_lastMasterMute = m;
    }
    m_onOff = on;
    m_menu->setChecked(Command::OnOff, on);
    if (m_view)
        m_view->masterMarksChanged();
}

// Shows what the last pass read. Nothing here writes: the mixer keeps what other programs set.
void MixerSession::refreshStrips()
{
    refreshMasterMarks();
    const int rows = static_cast<int>(m_mixer->discovery().table.size());
    const int last = std::min(m_lastStrip, rows - 1);
    for (int i = 0; i <= last; ++i)
        m_states[static_cast<std::size_t>(i)] = computeState(i);
    // Availability holds on every pass (a tone strip turned off, a master without level).
    for (int i = last + 1; i < std::min(rows, kStrips); ++i)
        m_states[static_cast<std::size_t>(i)].enabled =
            m_mixer->discovery().lines[static_cast<std::size_t>(i)].sliderEnabled;
    stripsChanged(false);
}

void MixerSession::refreshTick()
{
    runDiscovery();
    refreshStrips();
    refreshOutputMenu();
    if (pollsMixer() && !m_tmrRapid->isActive()) {
        m_tmrRefresh->stop();
        m_tmrRefresh->setInterval(m_app.settings.MixerVisible ? 600 : 5000);
        m_tmrRefresh->start();
    }
}

bool MixerSession::pollsMixer() const
{
    return !m_mixer || !m_mixer->backend()->reportsChanges();
}

void MixerSession::mixerChanged()
{
    if (!pollsMixer()) {
        postRefresh();
        return;
    }
    // A polled device that speaks up anyway is read at once, while the polling runs; one that has just
    // stopped reporting its changes is polled from now on.
    if (m_tmrRefresh->isActive())
        refreshTick();
    else if (!m_stopped)
        m_tmrRefresh->start();
}

// However many changes one turn of the event loop brings (a burst of server events, a user's change
// and its answer), the next turn refreshes once.
void MixerSession::postRefresh()
{
    if (m_refreshPosted || m_stopped)
        return;
    m_refreshPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshPosted = false;
            if (!m_stopped)
                refreshTick();
        },
        Qt::QueuedConnection);
}

void MixerSession::speedUpRefresh()
{
    // A device that reports its changes sends the answer to the user's change as one; what the change
    // did itself shows at the refresh that follows each write.
    if (!pollsMixer()) {
        postRefresh();
        return;
    }
    m_tmrRefresh->stop();
    m_tmrRefresh->setInterval(20);
    m_tmrRefresh->start();
    m_tmrRapid->stop();
    m_tmrRapid->start();
}

void MixerSession::writeVolume(int i, int position)
{
    if (!m_mixer->hasRow(i))
        return;
    m_mixer->WriteVolume(i, position, m_app.settings.ReverseTrebBassLogic);
    // The level as the write sent it (during a drag the thumb already stands there).
    m_states[static_cast<std::size_t>(i)].level = ValueScale::clampPosition(position);
    if (m_view)
        m_view->stripsChanged(false);
    followWrite();
}

void MixerSession::writeMute(int i, bool muted)
{
    if (!m_mixer->hasRow(i))
        return;
    m_mixer->WriteMute(i, muted);
    // The mute box alone: the marker's look follows the device at the next refresh.
    m_states[static_cast<std::size_t>(i)].muted = muted;
    if (m_view)
        m_view->stripsChanged(false);
    followWrite();
}

void MixerSession::writeOnOff(bool on)
{
    m_onOff = on;
    m_mixer->WriteOnOff(on);
    if (m_view)
        m_view->stripsChanged(false);
    followWrite();
}

// A back end that reports changes does not report our own writes back (it shows them at once), so
// the refresh that shows their effects (mute marker, menu check, tray icon) is asked for here.
void MixerSession::followWrite()
{
    if (!pollsMixer())
        postRefresh();
}

void MixerSession::changeLevel(int i, int position, bool speedUp)
{
    if (speedUp)
        speedUpRefresh();
    writeVolume(i, position);
}

void MixerSession::setLevel(int i, int position)
{
    position = ValueScale::clampPosition(position);
    if (m_states[static_cast<std::size_t>(i)].level == position)
        return;
    changeLevel(i, position, true);
}

void MixerSession::toggleMute(int i)
{
    writeMute(i, !m_states[static_cast<std::size_t>(i)].muted);
    speedUpRefresh();
}

void MixerSession::pressSpecial()
{
    speedUpRefresh();
    writeOnOff(!m_onOff);
}
