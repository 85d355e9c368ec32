// FrmMxr as the tool windows see it.
#include "core/AppState.h"
#include "window/FrmMxr.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/ReadoutLabel.h"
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
    return m_mixer->sourceCount();
}

bool FrmMxr::trebBassAvailable() const
{
    return m_mixer->trebBassAvailable();
}

bool FrmMxr::streamSources() const
{
    return m_mixer->streamSources();
}

ProfileLineRecords& FrmMxr::profileLines()
{
    return m_app.profileLines;
}

int FrmMxr::sliderValue(int strip) const
{
    return m_strips[static_cast<std::size_t>(strip)]->state().level;
}

void FrmMxr::setSliderValue(int strip, int value)
{
    setLevel(strip, value);
}

bool FrmMxr::muteBox(int strip) const
{
    return m_strips[static_cast<std::size_t>(strip)]->state().muted;
}

void FrmMxr::setMuteBox(int strip, bool muted)
{
    if (muteBox(strip) != muted)
        WriteMute(strip, muted);
}

int FrmMxr::muteValue(int strip) const
{
    return m_mixer->hasRow(strip) ? m_mixer->row(strip).MuteValue : 0;
}

QString FrmMxr::readoutCaption(int strip) const
{
    return m_strips[static_cast<std::size_t>(strip)]->readout()->text();
}

void FrmMxr::forceMasterMute(bool muted)
{
    WriteMute(0, muted);
}

bool FrmMxr::commandChecked(Command command) const
{
    return m_menu->checked(command);
}

void FrmMxr::setCommandChecked(Command command, bool checked)
{
    m_menu->setChecked(command, checked);
}

QString FrmMxr::commandCaption(Command command) const
{
    return m_menu->caption(command);
}

QString FrmMxr::settingsMenuCaption() const
{
    return m_menu->submenuTitle(Submenu::Settings);
}

void FrmMxr::setBackgroundColor(std::int32_t color)
{
    m_surface->setBackground(toQColor(color));
}
