// FrmMxr: the level on the screen while the mixer is hidden.
#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "window/FrmMxr.h"
#include "window/LevelDisplay.h"

void FrmMxr::showLevelChange()
{
    if (!m_app.extras.ShowLevelChanges || isVisible())
        return;
    const StripState& master = m_session.stripState(0);
    LevelShown level;
    level.percent = ValueScale::readoutPercent(ValueScale::clampPosition(master.level));
    level.muted = master.muted;
    level.lineName = master.name;
    level.mutedWord = QString(m_app.texts.MuteText).remove(QLatin1Char('&'));
    m_levelDisplay->show(level, m_trayIcons[master.muted ? 1 : 0]);
}
