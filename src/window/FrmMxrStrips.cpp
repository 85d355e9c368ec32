// FrmMxr: the strips as the session holds them, and the user's input on them.
#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "window/FrmMxr.h"
#include "window/MixerStrip.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"

#include <QCheckBox>
#include <QCursor>
#include <QTimer>

// A source's program icon from the theme, when the user wants them and the theme has it.
QPixmap FrmMxr::appIconOf(int i) const
{
    const Discovery& d = m_session.mixer().discovery();
    if (!m_appIconsLooked || !m_app.extras.ApplicationIcons || i < 1 || i > d.sourceCount)
        return {};
    return m_appIcons.picture(QString::fromStdString(d.lines[static_cast<std::size_t>(i)].iconName));
}

void FrmMxr::showStrips()
{
    for (int i = 0; i < kStrips; ++i) {
        StripState s = m_session.stripState(i);
        s.appIcon = {appIconOf(i)};
        m_strips[static_cast<std::size_t>(i)]->setState(s);
    }
    m_appIcons.releaseTheme();
    m_onOffBox->setChecked(m_session.onOff());
}

void FrmMxr::stripsChanged(bool rebuilt)
{
    // Names already looked up stay as they were while the theme does.
    if (rebuilt && QIcon::themeName() != m_iconTheme) {
        m_iconTheme = QIcon::themeName();
        m_appIcons.clear();
    }
    showStrips();
    showTrayLevel();
    if (!rebuilt)
        return;
    applySpecialControl();
    layoutPass();
    focusSelectedSlider();
    // New lines need their tips; the tray icon stays as it is (re-adding it moves it in some trays).
    applyStripToolTips(m_app.settings.ShowToolTips);
}

void FrmMxr::lookUpAppIcons()
{
    if (std::exchange(m_appIconsLooked, true))
        return;
    m_iconTheme = QIcon::themeName();
    showStrips();
}

// The switch exists while the master has the special control.
void FrmMxr::applySpecialControl()
{
    m_onOffBox->setEnabled(m_session.onOffEnabled());
    m_special->setVisible(m_session.onOffEnabled());
}

void FrmMxr::prepareStrips()
{
    std::vector<MixerStrip*> all(m_strips.begin(), m_strips.end());
    all.push_back(m_inputStrip);
    for (MixerStrip* strip : all) {
        MuteMarker* marker = strip->muteMarker();
        marker->setGeometry(0, marker->y(), 21, marker->height());
        ReadoutLabel* readout = strip->readout();
        readout->setGeometry(-1, readout->y(), 22, readout->height());
        strip->resize(21, 10000);
        if (m_app.settings.PointedSliders)
            strip->setPointed(true);
    }
}

bool FrmMxr::selectedSliderFocusable() const
{
    const MixerStrip* s = m_strips[static_cast<std::size_t>(m_app.settings.SelectedSlider)];
    return s->slider()->isEnabled() && s->isVisibleTo(this) && isVisible();
}

void FrmMxr::focusSelectedSlider()
{
    if (selectedSliderFocusable())
        m_strips[static_cast<std::size_t>(m_app.settings.SelectedSlider)]->focusSlider(Qt::OtherFocusReason);
}

// A level the user sets through the icons: nothing happens unless it changes.
void FrmMxr::levelByUser(int i, int position)
{
    position = ValueScale::clampPosition(position);
    if (m_session.stripState(i).level == position)
        return;
    m_session.changeLevel(i, position, !m_iconPressFlag);
    m_iconPressFlag = false;
}

// Device icons: a click on the selected strip's icon steps it one percent; holding repeats.
void FrmMxr::iconPressed(int i, Qt::MouseButton button)
{
    // A stream's icon opens its menu of outputs on the right button's release, and steps nothing.
    if (button == Qt::RightButton && hasPlayOnMenu(i))
        return;
    m_iconPressFlag = true;
    m_tmrRepeatDelay->start();
    m_repeatButton = button;
    m_repeatStrip = i;
}

void FrmMxr::stepStrip(int i, int delta)
{
    levelByUser(i, m_session.stripState(i).level + delta);
}

void FrmMxr::repeatTick()
{
    const int r = m_repeatStrip;
    if (r != m_app.settings.SelectedSlider)
        m_strips[static_cast<std::size_t>(r)]->focusSlider(Qt::OtherFocusReason);
    if (m_repeatButton == Qt::LeftButton)
        stepStrip(r, -ValueScale::kSmallChange);
    else if (m_repeatButton == Qt::RightButton)
        stepStrip(r, ValueScale::kSmallChange);
}

void FrmMxr::iconReleased(int i, Qt::MouseButton button)
{
    if (m_tmrRepeatDelay->isActive()) {
        m_tmrRepeatDelay->stop();
        m_tmrRepeat->stop();
    }
    if (button == Qt::RightButton && hasPlayOnMenu(i)) {
        m_iconPressFlag = false;
        showPlayOnMenu(i, QCursor::pos());
        return;
    }
    if (i == m_app.settings.SelectedSlider) {
        if (button == Qt::LeftButton)
            stepStrip(i, -ValueScale::kSmallChange);
        else if (button == Qt::RightButton)
            stepStrip(i, ValueScale::kSmallChange);
    } else {
        m_strips[static_cast<std::size_t>(i)]->focusSlider(Qt::MouseFocusReason);
    }
}

void FrmMxr::sliderGotFocus(int i, Qt::FocusReason reason)
{
    // An activation gives the focus back to the window's focus widget, or, when that cannot take it (an
    // activation that arrives after a hide from a pop-up menu), to the next slider: neither is the
    // user's choice. The selection stays, and the selected slider takes the focus back once it can.
    if (reason == Qt::ActiveWindowFocusReason && i != m_app.settings.SelectedSlider &&
        (!isVisible() || selectedSliderFocusable())) {
        focusSelectedSlider();
        return;
    }
    // Focus given while the window was inactive arrives without a loss on the old slider.
    for (int k = 0; k < kStrips; ++k)
        m_strips[static_cast<std::size_t>(k)]->setFocusMarker(k == i);
    m_session.selectStrip(i);
    if (m_app.settings.SingleSliderMode)
        layoutPass();
}

void FrmMxr::sliderLostFocus(int i)
{
    m_strips[static_cast<std::size_t>(i)]->setFocusMarker(false);
}

void FrmMxr::specialPressed()
{
    focusSelectedSlider();
    m_session.pressSpecial();
}
