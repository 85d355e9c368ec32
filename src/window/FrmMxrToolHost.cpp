// FrmMxr as the tool windows see it.
#include "core/AppState.h"
#include "window/FrmMxr.h"
#include "window/MixerSurface.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"
#include "window/SystemColors.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

Settings& FrmMxr::settings()
{
    return m_app.settings;
}

const UiTexts& FrmMxr::uiTexts() const
{
    return m_app.texts;
}

int FrmMxr::sourceCount() const
{
    return m_mixer->SourceCount;
}

bool FrmMxr::trebBassAvailable() const
{
    return m_mixer->TrebBassAvailable;
}

int FrmMxr::sliderValue(int strip) const
{
    return SldrVol[strip]->value();
}

void FrmMxr::setSliderValue(int strip, int value)
{
    SldrVol[strip]->setValue(value);
}

bool FrmMxr::muteBox(int strip) const
{
    return ChkMute[strip]->isChecked();
}

void FrmMxr::setMuteBox(int strip, bool muted)
{
    ChkMute[strip]->setChecked(muted);
}

int FrmMxr::muteValue(int strip) const
{
    const auto& table = m_mixer->ChannelTable;
    return static_cast<std::size_t>(strip) < table.size() ? table[strip].MuteValue : 0;
}

QString FrmMxr::readoutCaption(int strip) const
{
    return lblVol[strip]->text();
}

void FrmMxr::forceMasterMute(bool muted)
{
    if (ChkMute[0]->isChecked() != muted)
        ChkMute[0]->setChecked(muted); // runs WriteMute
    else
        WriteMute(0);
}

bool FrmMxr::commandChecked(Command command) const
{
    return action(command)->isChecked();
}

void FrmMxr::setCommandChecked(Command command, bool checked)
{
    action(command)->setChecked(checked);
}

QString FrmMxr::commandCaption(Command command) const
{
    return action(command)->data().toString();
}

QString FrmMxr::settingsMenuCaption() const
{
    return MnuSettings->title();
}

void FrmMxr::setBackgroundColor(std::int32_t color)
{
    m_surface->setBackground(toQColor(color));
}
