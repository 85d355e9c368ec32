#include "window/FrmMxr.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "mixer/MixerChangeSignal.h"
#include "resources/Pictures.h"
#include "tools/logic/TimedMute.h"
#include "tools/ToolWindows.h"
#include "tray/TrayIcon.h"
#include "window/FocusMarker.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"
#include "window/StripSliderStyle.h"
#include "window/SystemColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>

FrmMxr::FrmMxr(AppState& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_app(app), m_mixer(app.mixer)
{
    setObjectName(QStringLiteral("FrmMxr"));
    setWindowTitle(QStringLiteral("Sonabar"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    m_surface = new MixerSurface(this);
    createStrips();
    createTopBand();
    createMenu();
    createTimers();
    m_tray = new TrayIcon(this);
    m_tools = std::make_unique<ToolWindows>(*this);
    resize(460, 116);
}

FrmMxr::~FrmMxr() = default;

void FrmMxr::createStrips()
{
    initPictures();
    for (int k = 0; k < 16; ++k)
        ImgIconRes[k] = devicePicture(k);
    TrayIconRes = {trayPicture(false), trayPicture(true)};
    PicSkin = builtInSkin();
    setWindowIcon(TrayIconRes[0]);

    auto* sliderStyle = new StripSliderStyle;
    sliderStyle->setParent(this);
    QFont small = font();
    small.setPixelSize(9);

    for (int i = 0; i < kStrips; ++i) {
        const QString n = QString::number(i);
        auto* gang = new QWidget(m_surface);
        gang->setObjectName(QStringLiteral("PicGang") + n);
        gang->setGeometry(2 + 24 * i, 9, 21, 115);
        gang->setAutoFillBackground(true);
        QPalette face = gang->palette();
        face.setColor(QPalette::Window, toQColor(SystemColor::ButtonFace));
        gang->setPalette(face);
        // A press on the empty part of a strip does nothing: it must not reach the background's drag.
        gang->setAttribute(Qt::WA_NoMousePropagation);
        gang->hide();
        PicGang[i] = gang;

        auto* icon = new PicBox(gang);
        icon->setObjectName(QStringLiteral("ImgIcon") + n);
        icon->setGeometry(0, 0, 21, 22);
        connect(icon, &PicBox::pressed, this, [this, i](Qt::MouseButton b) { iconPressed(i, b); });
        connect(icon, &PicBox::released, this, [this, i](Qt::MouseButton b) { iconReleased(i, b); });
        ImgIcon[i] = icon;

        auto* focus = new FocusMarker(gang);
        focus->setObjectName(QStringLiteral("shpFocus") + n);
        focus->setGeometry(0, 0, 21, 21);
        shpFocus[i] = focus;

        auto* view = new QWidget(gang);
        view->setObjectName(QStringLiteral("PicVol") + n);
        view->setGeometry(0, 22, 21, 76);
        PicVol[i] = view;

        auto* slider = new StripSlider(view);
        slider->setObjectName(QStringLiteral("SldrVol") + n);
        slider->setStyle(sliderStyle);
        slider->setGeometry(-10, -7, 41, 91);
        connect(slider, &QSlider::sliderMoved, this, [this, i] { WriteVolume(i); });
        connect(slider, &QSlider::valueChanged, this, [this, i] { sliderChange(i); });
        connect(slider, &StripSlider::gotFocus, this, [this, i] { sliderGotFocus(i); });
        connect(slider, &StripSlider::lostFocus, this, [this, i] { sliderLostFocus(i); });
        slider->installEventFilter(this);
        SldrVol[i] = slider;

        auto* marker = new MuteMarker(gang);
        marker->setObjectName(QStringLiteral("ShpMute") + n);
        marker->setGeometry(3, 101, 18, 11);
        ShpMute[i] = marker;

        auto* readout = new ReadoutLabel(gang);
        readout->setObjectName(QStringLiteral("lblVol") + n);
        readout->setGeometry(3, 101, 18, 11);
        readout->setFont(small);
        readout->setText(QStringLiteral("0"));
        connect(readout, &ReadoutLabel::clicked, this, [this, i] { readoutClick(i); });
        lblVol[i] = readout;

        auto* mute = new QCheckBox(QStringLiteral(" "), this);
        mute->setObjectName(QStringLiteral("ChkMute") + n);
        mute->hide();
        connect(mute, &QCheckBox::stateChanged, this, [this, i] { WriteMute(i); });
        ChkMute[i] = mute;

        auto* name = new QLabel(QStringLiteral("---"), this);
        name->setObjectName(QStringLiteral("LblName") + n);
        name->hide();
        LblName[i] = name;
    }

    PicSpecial = new PicBox(PicGang[0]);
    PicSpecial->setObjectName(QStringLiteral("PicSpecial"));
    PicSpecial->setGeometry(5, 2, 10, 5);
    PicSpecial->setColor(QColor(255, 255, 0));
    PicSpecial->setBordered(true);
    PicSpecial->hide();
    connect(PicSpecial, &PicBox::pressed, this, [this] { specialPressed(); });

    ChkOnOff = new QCheckBox(this);
    ChkOnOff->setObjectName(QStringLiteral("ChkOnOff"));
    ChkOnOff->hide();
    connect(ChkOnOff, &QCheckBox::stateChanged, this, [this] { WriteOnOff(); });
}

void FrmMxr::createTopBand()
{
    for (int k = 0; k < 2; ++k) {
        auto* box = new PicBox(m_surface);
        box->setObjectName(QStringLiteral("PicControl") + QString::number(k));
        box->setGeometry(k == 0 ? 2 : 32, 2, 10, 5);
        box->setColor(toQColor(SystemColor::ButtonShadow));
        connect(box, &PicBox::pressed, this, [this, k] { controlPressed(k); });
        connect(box, &PicBox::released, this, [this, k] { controlReleased(k); });
        connect(box, &PicBox::moved, this, [this, k] { highlightControl(k); });
        PicControl[k] = box;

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
        Selector[k] = arrow;
    }
    PicTitle = new PicBox(m_surface);
    PicTitle->setObjectName(QStringLiteral("PicTitle"));
    PicTitle->setGeometry(14, 2, 15, 5);
    PicTitle->setColor(toQColor(SystemColor::ActiveCaption));
    connect(PicTitle, &PicBox::pressed, this, [this](Qt::MouseButton b) { titlePressed(b); });
    connect(PicTitle, &PicBox::released, this, [this](Qt::MouseButton b) { titleReleased(b); });
    connect(PicTitle, &PicBox::moved, this, [this] { clearHighlight(); });
    PicTitle->installEventFilter(this);
    m_surface->installEventFilter(this);

    connect(m_surface, &MixerSurface::pressed, this, [this](Qt::MouseButton b) { backgroundPressed(b); });
    connect(m_surface, &MixerSurface::released, this, [this](Qt::MouseButton b) { backgroundReleased(b); });
    connect(m_surface, &MixerSurface::moved, this, [this] { clearHighlight(); });
}

QAction* FrmMxr::addItem(QMenu* menu, Command command, const QString& caption, const QString& shortcut,
                         bool checkable)
{
    auto* a = menu->addAction(shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut);
    a->setCheckable(checkable);
    a->setData(caption);
    a->setObjectName(QStringLiteral("Mnu%1").arg(static_cast<int>(command)));
    // Check marks show settings and device states; only the commands and the refresh set them, so the
    // toggle a checkable action makes on its own when chosen is taken back first.
    connect(a, &QAction::triggered, this, [this, a, command](bool checked) {
        if (a->isCheckable())
            a->setChecked(!checked);
        run(command);
    });
    m_actions[static_cast<int>(command)] = a;
    return a;
}

void FrmMxr::createMenu()
{
    MnuPopUp = new QMenu(this);
    MnuPopUp->setObjectName(QStringLiteral("MnuPopUp"));

    MnuAboutSonabar = MnuPopUp->addMenu(QStringLiteral("&About Sonabar"));
    MnuAboutSonabar->setObjectName(QStringLiteral("MnuAboutSonabar"));
    addItem(MnuAboutSonabar, Command::Homepage, QStringLiteral("&Sonabar Home-Page..."));
    addItem(MnuAboutSonabar, Command::Email, QStringLiteral("Send &Feedback..."));
    addItem(MnuAboutSonabar, Command::Help, QStringLiteral("&Help/About Sonabar..."))->setVisible(false);
    addItem(MnuAboutSonabar, Command::ControlKeysInfo, QStringLiteral("Control &Keys Info..."));
    addItem(MnuAboutSonabar, Command::ResetDefault, QStringLiteral("Reset to &Default Condition..."))
        ->setVisible(false);
    MnuAboutSonabar->addSeparator();
    addItem(MnuAboutSonabar, Command::Product, QStringLiteral("&Device is"));
    MnuPopUp->addSeparator();

    MnuSettings = MnuPopUp->addMenu(QStringLiteral("&General Settings"));
    MnuSettings->setObjectName(QStringLiteral("MnuSettings"));
    addItem(MnuSettings, Command::GSToolWin, QStringLiteral("&Multi-Select..."), QStringLiteral("F6"));
    MnuSettings->addSeparator();
    addItem(MnuSettings, Command::AutoHide, QStringLiteral("&Auto-Hide"), {}, true);
    addItem(MnuSettings, Command::AlwaysOnTop, QStringLiteral("Always &On-Top"), {}, true);
    addItem(MnuSettings, Command::SnapSlidersEvenly, QStringLiteral("Space Sliders &Evenly"), {}, true);
    addItem(MnuSettings, Command::SingleSliderMode, QStringLiteral("Single Slide&r Mode"), {}, true);
    addItem(MnuSettings, Command::PointedSliders, QStringLiteral("&Pointed Sliders"), {}, true);
    addItem(MnuSettings, Command::ShowGraduations, QStringLiteral("Show &Graduations"), {}, true);
    addItem(MnuSettings, Command::ShowSkin, QStringLiteral("Show S&kin"), {}, true);
    addItem(MnuSettings, Command::ShowToolTips, QStringLiteral("Show &Tool-Tips"), {}, true);
    addItem(MnuSettings, Command::ShowTB, QStringLiteral("Show Treb/&Bass Sliders"), {}, true)
        ->setVisible(false);
    addItem(MnuSettings, Command::ReverseLogicTrebBass, QStringLiteral("Re&verse Treb/Bass Logic"), {}, true)
        ->setVisible(false);

    MnuAdvancedSettings = MnuPopUp->addMenu(QStringLiteral("A&dvanced Settings"));
    MnuAdvancedSettings->setObjectName(QStringLiteral("MnuAdvancedSettings"));
    addItem(MnuAdvancedSettings, Command::TimedMute, QStringLiteral("&Timed Mute..."), QStringLiteral("F7"),
            true);
    addItem(MnuAdvancedSettings, Command::BackColor, QStringLiteral("&Background Color..."),
            QStringLiteral("F8"), true);
    addItem(MnuAdvancedSettings, Command::AudioProfiles, QStringLiteral("&Audio Profiles..."),
            QStringLiteral("F4"), true);
    MnuPopUp->addSeparator();

    MnuLaunch = MnuPopUp->addMenu(QStringLiteral("&Launch"));
    MnuLaunch->setObjectName(QStringLiteral("MnuLaunch"));
    addItem(MnuLaunch, Command::WindowsVolumeControl, QStringLiteral("&Windows Volume Control..."))
        ->setVisible(false);
    addItem(MnuLaunch, Command::MultimediaProperties, QStringLiteral("&Multimedia Properties..."));
    addItem(MnuLaunch, Command::SoundsProps, QStringLiteral("S&ounds Properties..."));
    addItem(MnuLaunch, Command::WindowsSoundRecorder, QStringLiteral("Windows &Sound Recorder..."))
        ->setVisible(false);
    addItem(MnuLaunch, Command::WindowsCDPlayer, QStringLiteral("Windows &CD Player..."))->setVisible(false);
    addItem(MnuLaunch, Command::WindowsMediaPlayer, QStringLiteral("Windows Media &Player..."))
        ->setVisible(false);
    addItem(MnuLaunch, Command::WinAmp, QStringLiteral("Win&Amp..."))->setVisible(false);
    MnuPopUp->addSeparator();

    addItem(MnuPopUp, Command::RestoreMixer, QStringLiteral("&Show Mixer"));
    addItem(MnuPopUp, Command::HideMixer, QStringLiteral("&Hide Mixer"));
    addItem(MnuPopUp, Command::Tiny, QStringLiteral("&Tiny Mixer"));
    addItem(MnuPopUp, Command::SizeToWinAmp, QStringLiteral("Size to Wi&nAmp"))->setVisible(false);
    MnuPopUp->addSeparator();
    addItem(MnuPopUp, Command::OnOff, QStringLiteral("Advanced Control #&1"), QStringLiteral("F12"), true)
        ->setVisible(false);
    MnuOnOffSep = MnuPopUp->addSeparator();
    MnuOnOffSep->setVisible(false);
    addItem(MnuPopUp, Command::Mute, QStringLiteral("&Mute"), {}, true);
    addItem(MnuPopUp, Command::Quiet, QStringLiteral("&Quiet"));
    addItem(MnuPopUp, Command::ZeroAllSliders, QStringLiteral("&Zero All Sliders"));
    MnuPopUp->addSeparator();
    addItem(MnuPopUp, Command::CancelThisMenu, QStringLiteral("&Cancel This Menu"));
    addItem(MnuPopUp, Command::ExitAndCloseSonabar, QStringLiteral("&Exit && Close Sonabar"));
    // An open menu holds the keyboard; its key releases still go to the key table (eventFilter).
    for (QMenu* menu : {MnuPopUp, MnuAboutSonabar, MnuSettings, MnuAdvancedSettings, MnuLaunch})
        menu->installEventFilter(this);
}

void FrmMxr::createTimers()
{
    auto make = [this](const char* name, int ms, bool single) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        t->setSingleShot(single);
        return t;
    };
    TmrRefresh = make("TmrRefresh", 600, false);
    TmrRapid = make("TmrRapid", 2000, true);
    TmrAutoMute = make("TmrAutoMute", 10000, false);
    TmrLightsOut = make("TmrLightsOut", 3000, false);
    TmrRepeatDelay = make("TmrRepeatDelay", 200, false);
    TmrRepeat = make("TmrRepeat", 100, false);
    TmrKillMe = make("TmrKillMe", 333, true);
    connect(TmrRefresh, &QTimer::timeout, this, &FrmMxr::refreshTick);
    connect(TmrAutoMute, &QTimer::timeout, this, [this] { runTimedMuteTick(*this, clockNow()); });
    connect(TmrLightsOut, &QTimer::timeout, this, &FrmMxr::clearHighlight);
    connect(TmrRepeatDelay, &QTimer::timeout, this, [this] {
        if (!TmrRepeat->isActive())
            TmrRepeat->start();
    });
    connect(TmrRepeat, &QTimer::timeout, this, &FrmMxr::repeatTick);
    connect(TmrKillMe, &QTimer::timeout, this, &FrmMxr::unloadWindow);
    if (m_mixer)
        connect(new MixerChangeSignal(*m_mixer->backend(), this), &MixerChangeSignal::changed, this, [this] {
            if (TmrRefresh->isActive())
                refreshTick();
        });
    TmrRefresh->start();
    TmrAutoMute->start();
}
