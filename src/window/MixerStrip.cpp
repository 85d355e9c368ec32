#include "window/MixerStrip.h"

#include "mixer/ValueScale.h"
#include "window/FocusMarker.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"
#include "window/SystemColors.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

MixerStrip::MixerStrip(int index, const DeviceIcons& icons, QStyle* sliderStyle, const QFont& readoutFont,
                       QWidget* parent)
    : QWidget(parent), m_index(index), m_icons(icons)
{
    setObjectName(QStringLiteral("PicGang%1").arg(index));
    setGeometry(2 + 24 * index, 9, 21, 115);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, toQColor(SystemColor::ButtonFace));
    setPalette(face);
    // A press on the empty part of a strip does nothing: it must not reach the background's drag.
    setAttribute(Qt::WA_NoMousePropagation);
    hide();
    buildParts(sliderStyle, readoutFont);
    // Unknown until the first state arrives, so that the readout is written then.
    m_state.level = -1;
}

void MixerStrip::buildParts(QStyle* sliderStyle, const QFont& readoutFont)
{
    const QString n = QString::number(m_index);
    m_icon = new PicBox(this);
    m_icon->setObjectName(QStringLiteral("ImgIcon") + n);
    m_icon->setGeometry(0, 0, 21, 22);
    connect(m_icon, &PicBox::pressed, this, &MixerStrip::iconPressed);
    connect(m_icon, &PicBox::released, this, &MixerStrip::iconReleased);

    m_focus = new FocusMarker(this);
    m_focus->setObjectName(QStringLiteral("shpFocus") + n);
    m_focus->setGeometry(0, 0, 21, 22); // the whole icon: its last row would show as a line under it

    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("PicVol") + n);
    m_viewport->setGeometry(0, 22, 21, 76);

    m_slider = new StripSlider(m_viewport);
    m_slider->setObjectName(QStringLiteral("SldrVol") + n);
    m_slider->setStyle(sliderStyle);
    m_slider->setGeometry(-10, -7, 41, 91);
    // Only the user moves the slider with its signals on: the program sets it with them blocked.
    connect(m_slider, &QSlider::sliderMoved, this, &MixerStrip::levelScrolled);
    connect(m_slider, &QSlider::valueChanged, this, &MixerStrip::levelChanged);
    connect(m_slider, &StripSlider::gotFocus, this, &MixerStrip::sliderFocused);
    connect(m_slider, &StripSlider::lostFocus, this, &MixerStrip::sliderUnfocused);

    m_marker = new MuteMarker(this);
    m_marker->setObjectName(QStringLiteral("ShpMute") + n);
    m_marker->setGeometry(3, 101, 18, 11);

    m_readout = new ReadoutLabel(this);
    m_readout->setObjectName(QStringLiteral("lblVol") + n);
    m_readout->setGeometry(3, 101, 18, 11);
    m_readout->setFont(readoutFont);
    m_readout->setText(QStringLiteral("0"));
    connect(m_readout, &ReadoutLabel::clicked, this, &MixerStrip::readoutClicked);

    m_muteBox = new QCheckBox(QStringLiteral(" "), this);
    m_muteBox->setObjectName(QStringLiteral("ChkMute") + n);
    m_muteBox->hide();

    m_name = new QLabel(QStringLiteral("---"), this);
    m_name->setObjectName(QStringLiteral("LblName") + n);
    m_name->hide();
}

void MixerStrip::setState(const StripState& next)
{
    if (next == m_state)
        return;
    applyAvailability(next);
    if (next.name != m_state.name)
        m_name->setText(next.name);
    if (next.icon != m_state.icon || !(next.appIcon == m_state.appIcon) || m_icon->pixmap().isNull())
        m_icon->setPixmap(next.appIcon.pixmap.isNull() ? m_icons[next.icon]
                                                       : next.appIcon.pixmap);
    const StripState previous = m_state;
    m_state = next;
    if (next.level != previous.level)
        applyLevel(next.level);
    if (next.muted != m_muteBox->isChecked())
        m_muteBox->setChecked(next.muted);
    if (next.mutedLook != previous.mutedLook || previous.level < 0)
        m_marker->setLook(next.mutedLook ? MuteMarker::mutedLook() : MuteMarker::soundingLook());
}

void MixerStrip::applyAvailability(const StripState& next)
{
    if (!next.enabled || !next.shown)
        releaseSliderFocus();
    if (next.enabled != m_slider->isEnabled())
        m_slider->setEnabled(next.enabled);
    if (next.hasMute != m_muteBox->isEnabled())
        m_muteBox->setEnabled(next.hasMute);
    if (next.markerShown != m_state.markerShown)
        m_marker->setVisible(next.markerShown);
    if (next.buttonFace && !m_state.buttonFace) {
        m_readout->setAutoFillBackground(true);
        QPalette pal = m_readout->palette();
        pal.setColor(QPalette::Window, toQColor(SystemColor::ButtonFace));
        m_readout->setPalette(pal);
    } else if (!next.buttonFace && m_state.buttonFace) {
        m_readout->setAutoFillBackground(false);
    }
    if (next.shown != m_state.shown)
        setVisible(next.shown);
}

void MixerStrip::applyLevel(int position)
{
    // A thumb in the user's hand is not fought: the drag writes its own position.
    if (!m_slider->isSliderDown()) {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(position);
    }
    // Many positions read the same percent; the label is only touched when the text changes.
    const int percent = ValueScale::readoutPercent(position);
    if (percent != m_shownPercent) {
        m_shownPercent = percent;
        m_readout->setText(QString::number(percent));
    }
}

void MixerStrip::showLevel(int position)
{
    m_state.level = position;
    applyLevel(position);
}

void MixerStrip::showMuteBox(bool muted)
{
    m_state.muted = muted;
    m_muteBox->setChecked(muted);
}

bool MixerStrip::hasSliderFocus() const
{
    return window()->focusWidget() == m_slider;
}

void MixerStrip::focusSlider(Qt::FocusReason reason)
{
    m_slider->setFocus(reason);
}

void MixerStrip::releaseSliderFocus()
{
    // Left to itself, Qt hands the focus of a slider that is disabled or hidden to the next slider, and
    // that would select another strip. No slider has the focus until one is given it.
    if (!hasSliderFocus())
        return;
    m_slider->clearFocus();
    m_focus->setActive(false);
}

void MixerStrip::setFocusMarker(bool on)
{
    m_focus->setActive(on);
}

void MixerStrip::setToolTips(bool on, const QString& readoutWord, const QString& muteWord)
{
    if (!on) {
        m_icon->setToolTip(QString());
        m_slider->setToolTip(QString());
        m_readout->setToolTip(QString());
        return;
    }
    const QString& name = m_state.name;
    m_icon->setToolTip(name);
    m_slider->setToolTip(name);
    QString readout = name + QLatin1Char(' ') + readoutWord;
    if (m_marker->isVisibleTo(this))
        readout += QLatin1Char('/') + muteWord;
    m_readout->setToolTip(readout);
}

void MixerStrip::setPointed(bool pointed)
{
    m_slider->setTickPosition(pointed ? QSlider::TicksLeft : QSlider::TicksBothSides);
}
