#include "session/MicrophoneControl.h"

#include "mixer/MixerDevice.h"
#include "mixer/ValueScale.h"
#include "session/SessionMenu.h"

#include <algorithm>
#include <utility>

MicrophoneControl::MicrophoneControl(MixerDevice* mixer, SessionMenu& menu, QObject* parent)
    : QObject(parent), m_mixer(mixer), m_menu(menu)
{
    setObjectName(QStringLiteral("MicrophoneControl"));
    m_state.icon = StripIcon::kMicrophone;
    m_state.level = -1; // never shown: the first state shows whatever the line has
}

void MicrophoneControl::refresh()
{
    if (!m_mixer)
        return;
    const Discovery& d = m_mixer->discovery();
    const bool recording = d.hasInput && d.recording;
    StripState s = m_state;
    s.shown = d.hasInput;
    if (d.hasInput) {
        s.name = QString::fromStdString(d.inputView.name);
        s.enabled = d.inputView.sliderEnabled;
        s.hasMute = d.inputView.muteEnabled;
        s.markerShown = d.inputView.markerShown;
        s.level = d.input.Volume;
        s.muted = d.input.MuteValue != 0;
        s.mutedLook = s.muted;
        s.hasVolume = d.input.VolumeControlID != 0;
    }
    const Mark mark{s.shown, s.muted, recording};
    const bool changed = !(s == m_state);
    m_state = s;
    m_recording = recording;
    m_menu.setVisible(Command::MuteMicrophone, s.shown && s.hasMute);
    m_menu.setChecked(Command::MuteMicrophone, s.shown && s.muted);
    if (changed)
        emit stateChanged();
    if (std::exchange(m_markTold, mark) != mark)
        emit markChanged();
}

void MicrophoneControl::setMuted(bool muted)
{
    if (!m_state.shown || !m_state.hasMute || m_state.muted == muted)
        return;
    m_mixer->WriteInputMute(muted);
    m_state.muted = muted;
    m_menu.setChecked(Command::MuteMicrophone, muted);
    wrote();
}

void MicrophoneControl::setLevel(int position)
{
    position = ValueScale::clampPosition(position);
    if (!m_state.shown || !m_state.hasVolume || m_state.level == position)
        return;
    m_mixer->WriteInputVolume(position);
    m_state.level = position;
    wrote();
}

void MicrophoneControl::setPercent(int percent)
{
    setLevel(ValueScale::positionFromPercent(std::clamp(percent, 0, 100)));
}

void MicrophoneControl::stepPercent(int percent)
{
    setLevel(m_state.level - percent * ValueScale::kPercentStep);
}

void MicrophoneControl::wrote()
{
    emit stateChanged();
    if (onWrite)
        onWrite();
}
