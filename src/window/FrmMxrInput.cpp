// FrmMxr: the input's strip, the microphone mark on the tray icon, and a stream's menu of outputs.
#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "session/MicrophoneControl.h"
#include "session/OutputCommands.h"
#include "window/FrmMxr.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripLayout.h"
#include "window/StripSlider.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

void FrmMxr::createInputStrip(QStyle* sliderStyle, const QFont& readoutFont)
{
    m_inputStrip = new MixerStrip(kInputStrip, m_deviceIcons, sliderStyle, readoutFont, m_surface);
    m_inputStrip->hide();
    MicrophoneControl& mic = m_session.microphone();
    connect(m_inputStrip, &MixerStrip::levelScrolled, this, [&mic](int position) { mic.setLevel(position); });
    connect(m_inputStrip, &MixerStrip::levelChanged, this, [&mic](int position) { mic.setLevel(position); });
    connect(m_inputStrip, &MixerStrip::readoutClicked, this, [&mic] { mic.toggleMute(); });
    // The icon steps the level a percent, up with the left button and down with the right, as a
    // selected strip's does.
    connect(m_inputStrip, &MixerStrip::iconReleased, this, [this, &mic](Qt::MouseButton button) {
        if (button == Qt::LeftButton || button == Qt::RightButton)
            mic.setLevel(mic.state().level +
                         (button == Qt::LeftButton ? -ValueScale::kSmallChange : ValueScale::kSmallChange));
        m_inputStrip->focusSlider(Qt::MouseFocusReason);
    });
    connect(m_inputStrip, &MixerStrip::sliderFocused, this, [this] { m_inputStrip->setFocusMarker(true); });
    connect(m_inputStrip, &MixerStrip::sliderUnfocused, this,
            [this] { m_inputStrip->setFocusMarker(false); });
    m_inputStrip->slider()->installEventFilter(this);

    connect(&mic, &MicrophoneControl::stateChanged, this, &FrmMxr::showInputStrip);
    connect(&mic, &MicrophoneControl::markChanged, this, &FrmMxr::microphoneMarkChanged);
    connect(&m_session, &MixerSession::inputStripChanged, this, [this] {
        showInputStrip();
        layoutPass();
        settingsChanged();
    });
    connect(&m_session.outputCommands(), &OutputCommands::levelShown, this, &FrmMxr::showLevelChange);
}

bool FrmMxr::inputStripShown() const
{
    return m_app.extras.InputStrip && m_session.microphone().present();
}

void FrmMxr::showInputStrip()
{
    StripState s = m_session.microphone().state();
    s.shown = s.shown && m_app.extras.InputStrip;
    const bool placed = m_inputStrip->state().shown;
    m_inputStrip->setState(s);
    if (placed != s.shown)
        layoutPass();
}

void FrmMxr::placeInputStrip(const StripLayout::LayoutResult& r)
{
    const StripLayout::StripPlacement& p = r.input;
    MixerStrip* strip = m_inputStrip;
    strip->move(p.placed ? p.left : StripLayout::kOutOfView, strip->y());
    if (p.placed)
        placeStripParts(*strip, r);
}

// While a program records, the tray icon carries the microphone; the rest of the time it stays as it is.
void FrmMxr::microphoneMarkChanged()
{
    const MicrophoneControl& mic = m_session.microphone();
    using State = MicrophoneMark::State;
    const State state = !mic.present() || !mic.recording() ? State::None
                        : mic.muted()                      ? State::Muted
                                                           : State::Live;
    showInputStrip();
    if (std::exchange(m_trayMicrophone, state) != state)
        RefreshTrayIcon();
}

QString FrmMxr::trayTip() const
{
    using State = MicrophoneMark::State;
    const UiTexts& t = m_app.texts;
    if (m_trayMicrophone == State::None)
        return t.ProductText;
    return t.ProductText + QStringLiteral(" - ") +
           (m_trayMicrophone == State::Muted ? t.MicrophoneMutedText : t.MicrophoneLiveText);
}

QMenu* FrmMxr::playOnMenu() const
{
    return m_playOnMenu;
}

bool FrmMxr::hasPlayOnMenu(int strip) const
{
    return m_session.streamSources() && strip >= 1 && strip <= m_session.sourceCount() &&
           m_session.outputCommands().hasChoice();
}

// The menu key on a stream's strip opens its outputs below its icon, as a right click on the icon does.
bool FrmMxr::playOnKey(QKeyEvent& event)
{
    const int i = m_app.settings.SelectedSlider;
    if (event.key() != Qt::Key_Menu || event.isAutoRepeat() || !hasPlayOnMenu(i))
        return false;
    m_keyChords.release(event);
    const QWidget* icon = m_strips[static_cast<std::size_t>(i)]->icon();
    showPlayOnMenu(i, icon->mapToGlobal(QPoint(0, icon->height())));
    return true;
}

// "Play On": the outputs, the stream's own checked (a strip's stream plays on the default output).
void FrmMxr::showPlayOnMenu(int strip, QPoint at)
{
    if (!hasPlayOnMenu(strip))
        return;
    if (m_playOnMenu)
        m_playOnMenu->close();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("MnuPlayOn"));
    menu->setTitle(m_app.texts.PlayOnText);
    menu->addSection(m_app.texts.PlayOnText);
    auto* group = new QActionGroup(menu);
    for (const OutputDevice& device : m_session.outputCommands().outputs()) {
        QAction* a = menu->addAction(
            QString::fromStdString(device.description).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setObjectName(QStringLiteral("MnuPlayOn:") + QString::fromStdString(device.name));
        a->setCheckable(true);
        a->setChecked(device.isDefault);
        a->setActionGroup(group);
        connect(a, &QAction::triggered, this, [this, strip, name = device.name, current = device.isDefault] {
            if (!current)
                m_session.outputCommands().moveStrip(strip, name);
        });
    }
    m_playOnMenu = menu;
    menu->popup(at);
}
