#pragma once
// One strip of the main window: device icon, focus marker, slider in its viewport, mute marker,
// readout, and the hidden mute box and name label. Object names carry the strip's index (SldrVol3,
// ImgIcon3, ...) for skins and tests.
//
// The strip shows a StripState and reports what the user does; it never writes the mixer itself. A
// state set by the program raises no signal.

#include "session/StripState.h"
#include "window/DeviceIcons.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class FocusMarker;
class MuteMarker;
class PicBox;
class QCheckBox;
class QLabel;
class QStyle;
class ReadoutLabel;
class StripSlider;

class MixerStrip : public QWidget
{
    Q_OBJECT
public:
    MixerStrip(int index, const DeviceIcons& icons, QStyle* sliderStyle, const QFont& readoutFont,
               QWidget* parent);

    int index() const { return m_index; }
    const StripState& state() const { return m_state; }
    void setState(const StripState& state);
    // The level alone, as a write has just sent it (during a drag the thumb already stands there).
    void showLevel(int position);
    // The mute box alone: the marker's look follows the device at the next refresh.
    void showMuteBox(bool muted);

    bool hasSliderFocus() const;
    void focusSlider(Qt::FocusReason reason);
    // Gives up the keyboard focus without handing it to another slider: the selection stays.
    void releaseSliderFocus();
    void setFocusMarker(bool on);
    void setToolTips(bool on, const QString& readoutWord, const QString& muteWord);
    void setPointed(bool pointed);

    // Layout: the parts the window's layout pass places.
    QWidget* viewport() const { return m_viewport; }
    StripSlider* slider() const { return m_slider; }
    MuteMarker* muteMarker() const { return m_marker; }
    ReadoutLabel* readout() const { return m_readout; }
    PicBox* icon() const { return m_icon; }

signals:
    void levelScrolled(int position); // the thumb being dragged
    void levelChanged(int position);  // a key, a click or the end of a drag
    void readoutClicked();
    void iconPressed(Qt::MouseButton button);
    void iconReleased(Qt::MouseButton button);
    void sliderFocused(Qt::FocusReason reason);
    void sliderUnfocused();

private:
    void buildParts(QStyle* sliderStyle, const QFont& readoutFont);
    void applyLevel(int position);
    void applyAvailability(const StripState& next);

    int m_index;
    const DeviceIcons& m_icons;
    StripState m_state;
    PicBox* m_icon = nullptr;
    FocusMarker* m_focus = nullptr;
    QWidget* m_viewport = nullptr;
    StripSlider* m_slider = nullptr;
    MuteMarker* m_marker = nullptr;
    ReadoutLabel* m_readout = nullptr;
    QCheckBox* m_muteBox = nullptr;
    QLabel* m_name = nullptr;
    int m_shownPercent = 0; // what the readout says
};
