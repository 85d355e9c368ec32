// FrmMxr: the strips against the channel table: sync, writes and the polling refresh.
#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "window/FocusMarker.h"
#include "window/FrmMxr.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripIcon.h"
#include "window/StripSlider.h"
#include "window/SystemColors.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>

bool FrmMxr::sliderEnabled(int strip) const
{
    return SldrVol[strip]->isEnabled();
}

void FrmMxr::setSliderEnabled(int strip, bool on)
{
    if (!on)
        releaseSliderFocus(strip);
    SldrVol[strip]->setEnabled(on);
}

void FrmMxr::releaseSliderFocus(int strip)
{
    // Left to itself, Qt hands the focus of a slider that is disabled or hidden to the next slider, and
    // that would select another strip. The selection stays; no slider has the focus until one is given it.
    if (focusWidget() != SldrVol[strip])
        return;
    SldrVol[strip]->clearFocus();
    shpFocus[strip]->setActive(false);
}

void FrmMxr::setLineName(int strip, const QString& name)
{
    LblName[strip]->setText(name);
}

void FrmMxr::setMuteBoxEnabled(int strip, bool on)
{
    ChkMute[strip]->setEnabled(on);
}

void FrmMxr::setMuteMarkerVisible(int strip, bool on)
{
    ShpMute[strip]->setVisible(on);
}

void FrmMxr::setReadoutButtonFace(int strip)
{
    lblVol[strip]->setAutoFillBackground(true);
    QPalette pal = lblVol[strip]->palette();
    pal.setColor(QPalette::Window, toQColor(SystemColor::ButtonFace));
    lblVol[strip]->setPalette(pal);
}

void FrmMxr::setOnOffEnabled(bool on)
{
    ChkOnOff->setEnabled(on);
}

void FrmMxr::runDiscovery()
{
    MixerDevice& m = mixer();
    const auto linesBefore = m.lineIds();
    const MixerDevice::PassOptions options{m_app.settings.ReverseTrebBassLogic, m_app.settings.ShowTrebBass};
    m.DiscoverChannels(*this, options);
    if (!FirstActivationDone || m.lineIds() == linesBefore)
        return;
    // The set of lines changed (a stream came or went, or another output became the default): take the
    // strips back to their first-pass state and discover them anew, as at start.
    for (int i = 0; i < kStrips; ++i) {
        SldrVol[i]->setEnabled(true);
        ChkMute[i]->setEnabled(true);
        ShpMute[i]->setVisible(true);
        lblVol[i]->setAutoFillBackground(false);
        LblName[i]->setText(QStringLiteral("---"));
    }
    ChkOnOff->setEnabled(true);
    m.DiscoveryDone = false;
    m.ReenableTrebBass = true;
    m.DiscoverChannels(*this, options);
    auto& selected = m_app.settings.SelectedSlider;
    selected = static_cast<std::int16_t>(std::clamp<int>(selected, 0, m.SourceCount + 2));
    for (int i = m.SourceCount + 3; i < kStrips; ++i) {
        releaseSliderFocus(i);
        PicGang[i]->hide();
    }
    RebuildStrips();
    // New lines need their tips; the tray icon stays as it is (re-adding it moves it in some trays).
    applyStripToolTips(m_app.settings.ShowToolTips);
}

void FrmMxr::ApplyMuteLook(int i)
{
    const bool muted =
        static_cast<std::size_t>(i) < mixer().ChannelTable.size() && mixer().ChannelTable[i].MuteValue != 0;
    ShpMute[i]->setLook(muted ? MuteMarker::mutedLook() : MuteMarker::soundingLook());
}

void FrmMxr::ChooseStripIcon(int i)
{
    ImgIcon[i]->setPixmap(ImgIconRes[StripIcon::ChooseStripIcon(i, mixer().SourceCount, LblName[i]->text())]);
}

void FrmMxr::syncStrip(int i, bool firstActivation)
{
    const ChannelRecord& row = mixer().ChannelTable[i];
    SldrVol[i]->setValue(row.Volume);
    ChkMute[i]->setChecked(row.MuteValue != 0);
    ApplyMuteLook(i);
    if (SldrVol[i]->isEnabled()) {
        PicGang[i]->show();
        LastStrip = i;
    } else if (!firstActivation) {
        releaseSliderFocus(i);
        PicGang[i]->hide();
    }
    lblVol[i]->setText(ValueScale::readoutText(SldrVol[i]->value()));
    ChooseStripIcon(i);
}

void FrmMxr::RebuildStrips()
{
    for (int i = 0; i <= mixer().SourceCount + 2; ++i)
        syncStrip(i, false);
    layoutPass();
    focusSelectedSlider();
}

void FrmMxr::focusSelectedSlider()
{
    StripSlider* s = SldrVol[m_app.settings.SelectedSlider];
    if (s->isEnabled() && s->isVisibleTo(this) && isVisible())
        s->setFocus(Qt::OtherFocusReason);
}

void FrmMxr::sliderChange(int i)
{
    if (!IconPressFlag)
        speedUpRefresh();
    WriteVolume(i);
    IconPressFlag = false;
}

void FrmMxr::speedUpRefresh()
{
    TmrRefresh->stop();
    TmrRefresh->setInterval(20);
    TmrRefresh->start();
    TmrRapid->stop();
    TmrRapid->start();
}

void FrmMxr::WriteVolume(int i)
{
    MixerDevice& m = mixer();
    if (static_cast<std::size_t>(i) >= m.ChannelTable.size())
        return;
    const int s = SldrVol[i]->sliderPosition();
    const auto v = static_cast<std::uint32_t>(
        ValueScale::mixerValue(i, m.SourceCount, s, m_app.settings.ReverseTrebBassLogic));
    ChannelRecord& row = m.ChannelTable[i];
    if (row.Channels == 2) {
        row.LeftValue = row.RightValue = static_cast<std::int32_t>(v);
        const std::uint32_t both[2] = {v, v};
        m.sendControl(row.VolumeControlID, both, 2);
    } else {
        row.Volume = static_cast<std::int32_t>(v);
        m.sendControl(row.VolumeControlID, &v, 1);
    }
    lblVol[i]->setText(ValueScale::readoutText(s));
}

void FrmMxr::WriteMute(int i)
{
    MixerDevice& m = mixer();
    if (static_cast<std::size_t>(i) >= m.ChannelTable.size())
        return;
    ChannelRecord& row = m.ChannelTable[i];
    row.MuteValue = ChkMute[i]->isChecked() ? 1 : 0;
    const auto v = static_cast<std::uint32_t>(row.MuteValue);
    m.sendControl(row.MuteControlID, &v, 1);
}

void FrmMxr::WriteOnOff()
{
    MixerDevice& m = mixer();
    ChannelRecord& row = m.ChannelTable[0];
    row.OnOffValue = ChkOnOff->isChecked() ? 1 : 0;
    const auto v = static_cast<std::uint32_t>(row.OnOffValue);
    m.sendControl(row.OnOffControlID, &v, 1);
}

void FrmMxr::RefreshStrips()
{
    const auto& table = mixer().ChannelTable;
    const int m = table[0].MuteValue;
    if (m != LastMasterMute.value_or(0)) {
        action(Command::Mute)->setChecked(m != 0);
        LastMasterMute = m;
        RefreshTrayIcon();
    }
    const bool on = table[0].OnOffValue != 0;
    ChkOnOff->setChecked(on);
    action(Command::OnOff)->setChecked(on);
    PicSpecial->setColor(on ? QColor(0, 255, 0) : QColor(255, 0, 0));
    const int last = std::min<int>(LastStrip, static_cast<int>(table.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        SldrVol[i]->setValue(mixer().ChannelTable[i].Volume);
        ChkMute[i]->setChecked(mixer().ChannelTable[i].MuteValue != 0);
        ApplyMuteLook(i);
        lblVol[i]->setText(ValueScale::readoutText(SldrVol[i]->value()));
    }
}

void FrmMxr::refreshTick()
{
    runDiscovery();
    RefreshStrips();
    if (!TmrRapid->isActive()) {
        TmrRefresh->stop();
        TmrRefresh->setInterval(m_app.settings.MixerVisible ? 600 : 5000);
        TmrRefresh->start();
    }
}
