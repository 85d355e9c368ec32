// FrmMxr: the level on the screen while the mixer is hidden.
#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"
#include "window/LevelDisplay.h"

LevelShown FrmMxr::masterLevel() const
{
    const StripState& master = m_session.stripState(0);
    LevelShown level;
    level.percent = ValueScale::readoutPercent(ValueScale::clampPosition(master.level));
    level.muted = master.muted;
    level.lineName = master.name;
    level.mutedWord = QString(m_app.texts.MuteText).remove(QLatin1Char('&'));
    return level;
}

void FrmMxr::showLevelChange()
{
    if (!m_app.extras.ShowLevelChanges || isVisible())
        return;
    const LevelShown level = masterLevel();
    m_levelDisplay->show(level, m_trayIcons[level.muted ? 1 : 0]);
}

void FrmMxr::showTrayLevel()
{
    const LevelShown level = masterLevel();
    QString text = QStringLiteral("%1 %2 %").arg(level.lineName).arg(level.percent);
    if (level.muted)
        text += QStringLiteral(" (%1)").arg(level.mutedWord);
    m_tray->setLevelText(text);
}
