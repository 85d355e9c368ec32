// FrmMxr: the master commands of the tray, the command line and media keys, and showing or hiding.
#include "mixer/ValueScale.h"
#include "window/FrmMxr.h"
#include "window/MenuView.h"
#include "window/MixerStrip.h"

#include <QGuiApplication>
#include <QMenu>

void FrmMxr::showPopupMenu(QPoint at)
{
    // On Wayland a menu can only be a pop-up of a shown window of ours, opened from the user's own input
    // to it. Asked for from outside (a host's ContextMenu) while the mixer is hidden there is neither,
    // and the menu would become a window of its own (tiled full-screen on sway): the mixer shows
    // instead, its menu a click away.
    if (!isVisible() && QGuiApplication::platformName() == QLatin1String("wayland")) {
        showMixer();
        return;
    }
    m_menuView->menu()->popup(at);
}

void FrmMxr::toggleMixer()
{
    if (isVisible())
        hideMixer();
    else
        showMixer();
}

void FrmMxr::stepMasterLevel(int percent)
{
    const StripState& master = m_strips[0]->state();
    if (master.enabled)
        setLevel(0, master.level - percent * ValueScale::kPercentStep);
    emit masterLevelChangedByUser();
}

void FrmMxr::setMasterLevel(int percent)
{
    if (m_strips[0]->state().enabled)
        setLevel(0, ValueScale::positionFromPercent(std::clamp(percent, 0, 100)));
    emit masterLevelChangedByUser();
}

void FrmMxr::toggleMasterMute()
{
    run(Command::Mute);
    emit masterLevelChangedByUser();
}

void FrmMxr::setMasterMute(bool muted)
{
    if (m_strips[0]->state().muted != muted)
        run(Command::Mute);
    emit masterLevelChangedByUser();
}
