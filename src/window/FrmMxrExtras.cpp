// FrmMxr: the key table.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "extras/LaunchTable.h"
#include "extras/Launcher.h"
#include "window/FrmMxr.h"
#include "window/KeyTable.h"
#include "window/MixerStrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

void FrmMxr::keyPressEvent(QKeyEvent* event)
{
    m_keyChords.press(*event);
    QWidget::keyPressEvent(event);
}

void FrmMxr::keyReleaseEvent(QKeyEvent* event)
{
    // Only for the shown mixer as the active window. Its own pop-up menu leaves it the active one; the
    // same menu opened from the tray over another window (a tool window, another program) does not.
    if (!isVisible() || QApplication::activeWindow() != this) {
        m_keyChords.release(*event);
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (playOnKey(*event))
        return;
    const KeyConditions conditions{m_session.onOffEnabled(), m_session.trebBassAvailable()};
    const KeyAction a = KeyReleaseAction(*event, conditions, &m_keyChords);
    switch (a.kind) {
    case KeyAction::Kind::RunCommand:
        if (a.needs != KeyAction::Needs::Nothing) {
            Launcher::startItem(m_session.launchTable(), a.command); // does nothing when the file is gone
            break;
        }
        m_session.run(a.command);
        if (a.speedUpAfter)
            m_session.speedUpRefresh();
        break;
    case KeyAction::Kind::MoveWindow:
        moveWindowBy(a.dx, a.dy);
        break;
    case KeyAction::Kind::ApplyProfile:
        m_session.applyProfileKey(a.profile);
        break;
    case KeyAction::Kind::MenuButtonRelease:
        controlReleased(0);
        break;
    case KeyAction::Kind::HideButtonRelease:
        controlReleased(1);
        break;
    case KeyAction::Kind::None:
        QWidget::keyReleaseEvent(event);
        break;
    }
}
