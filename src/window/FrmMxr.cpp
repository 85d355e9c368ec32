#include "window/FrmMxr.h"

#include "core/AppState.h"
#include "mixer/ValueScale.h"
#include "resources/Pictures.h"
#include "tools/ToolWindows.h"
#include "tray/MediaKeys.h"
#include "tray/TrayIcon.h"
#include "window/LevelDisplay.h"
#include "window/MapAtOwnSize.h"
#include "window/MenuView.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/PicBox.h"
#include "window/StripSlider.h"
#include "window/StripSliderStyle.h"
#include "window/SystemColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTimer>

FrmMxr::FrmMxr(MixerSession& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_session(session), m_app(session.app())
{
    setObjectName(QStringLiteral("FrmMxr"));
    setWindowTitle(QStringLiteral("Sonabar"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    m_surface = new MixerSurface(this);
    loadPictures();
    createStrips();
    createTopBand();
    createMenu();
    new MapAtOwnSize(this);
    createTimers();
    m_tray = new TrayIcon(this);
    m_mediaKeys = new MediaKeys(this);
    m_levelDisplay = new LevelDisplay({}, this);
    m_levelDisplay->anchor = [this] { return m_tray->geometry(); };
    m_tools = std::make_unique<ToolWindows>(m_session);
    connectSession();
    resize(460, 116);
}

void FrmMxr::connectSession()
{
    m_session.setView(this);
    m_session.onSkinFile = [this] { loadSkinFile(); };
    connect(&m_session, &MixerSession::masterLevelChangedByUser, this, &FrmMxr::showLevelChange);
    connect(&m_session, &MixerSession::mediaKeysChanged, m_mediaKeys, &MediaKeys::setEnabled);
    // The keyboard's volume keys are the tray's master commands.
    connect(m_mediaKeys, &MediaKeys::pressed, &m_session, [this](MediaKeys::Key key) {
        constexpr int kMediaKeyStep = 5; // percent per press of a volume key
        switch (key) {
        case MediaKeys::Key::RaiseVolume:
            m_session.stepMasterLevel(kMediaKeyStep);
            break;
        case MediaKeys::Key::LowerVolume:
            m_session.stepMasterLevel(-kMediaKeyStep);
            break;
        case MediaKeys::Key::Mute:
            m_session.toggleMasterMute();
            break;
        }
    });
}

FrmMxr::~FrmMxr() = default;

void FrmMxr::loadPictures()
{
    initPictures();
    m_trayIcons = {trayPicture(false), trayPicture(true)};
    setWindowIcon(m_trayIcons[0]);
}

void FrmMxr::createStrips()
{
    auto* sliderStyle = new StripSliderStyle;
    sliderStyle->setParent(this);
    QFont small = font();
    small.setPixelSize(9);
    for (int i = 0; i < kStrips; ++i) {
        auto* strip = new MixerStrip(i, m_deviceIcons, sliderStyle, small, m_surface);
        m_strips[static_cast<std::size_t>(i)] = strip;
        connectStrip(strip);
    }
    createInputStrip(sliderStyle, small);

    m_special = new PicBox(m_strips[0]);
    m_special->setObjectName(QStringLiteral("PicSpecial"));
    m_special->setGeometry(5, 2, 10, 5);
    m_special->setColor(QColor(255, 255, 0));
    m_special->setBordered(true);
    m_special->hide();
    connect(m_special, &PicBox::pressed, this, &FrmMxr::specialPressed);

    // Holds the special control's state as last read or set; only the commands write it.
    m_onOffBox = new QCheckBox(this);
    m_onOffBox->setObjectName(QStringLiteral("ChkOnOff"));
    m_onOffBox->hide();
}

void FrmMxr::connectStrip(MixerStrip* strip)
{
    const int i = strip->index();
    connect(strip, &MixerStrip::levelScrolled, this,
            [this, i](int position) { m_session.writeVolume(i, position); });
    connect(strip, &MixerStrip::levelChanged, this, [this, i](int position) {
        m_session.changeLevel(i, position, !m_iconPressFlag);
        m_iconPressFlag = false;
    });
    connect(strip, &MixerStrip::readoutClicked, this, [this, i] { m_session.toggleMute(i); });
    connect(strip, &MixerStrip::iconPressed, this, [this, i](Qt::MouseButton b) { iconPressed(i, b); });
    connect(strip, &MixerStrip::iconReleased, this, [this, i](Qt::MouseButton b) { iconReleased(i, b); });
    connect(strip, &MixerStrip::sliderFocused, this, [this, i](Qt::FocusReason r) { sliderGotFocus(i, r); });
    connect(strip, &MixerStrip::sliderUnfocused, this, [this, i] { sliderLostFocus(i); });
    // Key preview: the window's key table sees every key release, whichever slider has the focus.
    strip->slider()->installEventFilter(this);
}

void FrmMxr::createTopBandButton(int k)
{
    auto* box = new PicBox(m_surface);
    box->setObjectName(QStringLiteral("PicControl") + QString::number(k));
    box->setGeometry(k == 0 ? 2 : 32, 2, 10, 5);
    box->setColor(toQColor(SystemColor::ButtonShadow));
    connect(box, &PicBox::pressed, this, [this, k] { controlPressed(k); });
    connect(box, &PicBox::released, this, [this, k] { controlReleased(k); });
    connect(box, &PicBox::moved, this, [this, k] { highlightControl(k); });
    m_controls[static_cast<std::size_t>(k)] = box;

    auto* arrow = new PicBox(m_surface);
    arrow->setObjectName(QStringLiteral("Selector") + QString::number(k));
    arrow->setGeometry(k == 0 ? 458 : 469, 13, 10, 13);
    arrow->setColor(toQColor(SystemColor::Light3D));
    arrow->setArrow(k == 0 ? -1 : 1);
    arrow->hide();
    connect(arrow, &PicBox::released, this, [this, k](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            selectorClick(k);
    });
    m_selectors[static_cast<std::size_t>(k)] = arrow;
}

void FrmMxr::createTopBand()
{
    createTopBandButton(0);
    createTopBandButton(1);
    m_title = new PicBox(m_surface);
    m_title->setObjectName(QStringLiteral("PicTitle"));
    m_title->setGeometry(14, 2, 15, 5);
    m_title->setColor(toQColor(SystemColor::ActiveCaption));
    connect(m_title, &PicBox::pressed, this, &FrmMxr::titlePressed);
    connect(m_title, &PicBox::released, this, &FrmMxr::titleReleased);
    connect(m_title, &PicBox::moved, this, &FrmMxr::clearHighlight);
    m_title->installEventFilter(this);
    m_surface->installEventFilter(this);

    connect(m_surface, &MixerSurface::pressed, this, &FrmMxr::backgroundPressed);
    connect(m_surface, &MixerSurface::released, this, &FrmMxr::backgroundReleased);
    connect(m_surface, &MixerSurface::moved, this, &FrmMxr::clearHighlight);
}

void FrmMxr::createMenu()
{
    m_session.menu().setVisible(Command::MediaKeys, MediaKeys::supported());
    m_menuView = new MenuView(m_session.menu(), this);
    // An open menu holds the keyboard; its key releases still go to the key table (eventFilter).
    for (QMenu* menu : m_menuView->menus())
        menu->installEventFilter(this);
}

QAction* FrmMxr::action(Command command) const
{
    return m_menuView->action(QString::fromLatin1(commandObjectName(command)));
}

void FrmMxr::createTimers()
{
    auto make = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    m_tmrLightsOut = make("TmrLightsOut", 3000);
    m_tmrRepeatDelay = make("TmrRepeatDelay", 200);
    m_tmrRepeat = make("TmrRepeat", 100);
    connect(m_tmrLightsOut, &QTimer::timeout, this, &FrmMxr::clearHighlight);
    connect(m_tmrRepeatDelay, &QTimer::timeout, this, [this] {
        if (!m_tmrRepeat->isActive())
            m_tmrRepeat->start();
    });
    connect(m_tmrRepeat, &QTimer::timeout, this, &FrmMxr::repeatTick);
}
