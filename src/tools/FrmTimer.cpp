#include "tools/FrmTimer.h"

#include "core/Settings.h"
#include "core/UiTexts.h"
#include "core/WindowPlacement.h"
#include "session/TimedMute.h"
#include "session/ToolHost.h"
#include "tools/ClickLabel.h"
#include "tools/ShapeBox.h"
#include "tools/ToolWindowSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {
// Bar k: 0 mute hour, 1 mute minute, 2 unmute hour, 3 unmute minute.
constexpr std::array<std::int16_t Settings::*, 4> kBarSetting{
    &Settings::TimedMuteHour, &Settings::TimedMuteMinute, &Settings::TimedUnmuteHour,
    &Settings::TimedUnmuteMinute};

QRect design(int x, int y, int w, int h)
{
    return {designPixels(x), designPixels(y), designPixels(w), designPixels(h)};
}

QColor armedColour(int k)
{
    return k == 0 ? QColor(192, 0, 0) : QColor(0, 192, 0);
}

ClickLabel* clockLabel(const QString& text, QWidget* parent, const QRect& place)
{
    auto* label = new ClickLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Light);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
} // namespace

FrmTimer::FrmTimer(ToolHost& host, QWidget* parent)
    : ToolWindow(host, &Settings::TimerWindowLeft, &Settings::TimerWindowTop, parent)
{
    makeToolWindow(*this, designClientSize().width(), designClientSize().height());
    setObjectName(QStringLiteral("FrmTimer"));
    setWindowTitle(QStringLiteral("Timed Mute"));

    buildFrame(0);
    buildFrame(1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    setDefaultButton(m_ok);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(design(75, 2220, 2115, 330));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    installKeyPreview(*this);
}

void FrmTimer::buildFrame(int k)
{
    auto* frame = new QFrame(this);
    m_frame[k] = frame;
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(k));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(design(75, k == 0 ? -15 : 1065, 2130, 1080));

    auto* clockFace = new ShapeBox(frame);
    clockFace->setObjectName(QStringLiteral("Shape1_%1").arg(k));
    clockFace->setGeometry(design(60, 225, 705, 750));
    clockFace->setFillColor(palette().color(QPalette::Light));

    for (int part = 0; part < 2; ++part) {
        const int bar = 2 * k + part;
        const int x = part == 0 ? 90 : 420;
        m_bar[bar] = new QScrollBar(Qt::Vertical, frame);
        m_bar[bar]->setObjectName(QStringLiteral("VScroll1_%1").arg(bar));
        m_bar[bar]->setGeometry(design(x, 255, 300, 675));
        m_bar[bar]->setRange(0, barMaximum(bar));
        m_bar[bar]->setSingleStep(1);
        m_bar[bar]->setPageStep(1);
        m_bar[bar]->setValue(barMaximum(bar));
        connect(m_bar[bar], &QScrollBar::valueChanged, this, [this, bar] { VScroll1_Change(bar); });

        // The readout lies on the middle of its bar, between the arrows.
        m_readout[bar] = clockLabel(QStringLiteral("00"), frame, design(x, 495, 300, 195));
        m_readout[bar]->setObjectName(QStringLiteral("Label1_%1").arg(bar));
        connect(m_readout[bar], &ClickLabel::clicked, this, [] { QApplication::beep(); });
    }
    auto* colon = clockLabel(QStringLiteral(":"), frame, design(375, 495, 45, 195));
    colon->setObjectName(QStringLiteral("Label2_%1").arg(k));

    m_title[k] =
        new ClickLabel(k == 0 ? QStringLiteral("Timed Mute") : QStringLiteral("Timed Unmute"), frame);
    m_title[k]->setObjectName(QStringLiteral("Label4_%1").arg(k));
    m_title[k]->setGeometry(design(840, 165, 1155, 225));
    m_title[k]->setAlignment(Qt::AlignCenter);

    m_activated[k] = new QCheckBox(QStringLiteral("Deactivated"), frame);
    m_activated[k]->setObjectName(QStringLiteral("ChkActivated_%1").arg(k));
    m_activated[k]->setGeometry(design(825, 420, 1215, 240));
    connect(m_activated[k], &QCheckBox::toggled, this, [this, k] { ChkActivated_Click(k); });

    m_border[k] = new ShapeBox(frame);
    m_border[k]->setObjectName(QStringLiteral("Shape2_%1").arg(k));
    m_border[k]->setGeometry(design(922, 750, 1020, 240));
    m_border[k]->setBorder(palette().color(QPalette::Dark), 2);

    m_caption[k] = clockLabel(QStringLiteral("12:34 PM"), frame, design(945, 765, 975, 195));
    m_caption[k]->setObjectName(QStringLiteral("Label3_%1").arg(k));

    const auto toggle = [this, k] { m_activated[k]->setChecked(!m_activated[k]->isChecked()); };
    connect(m_title[k], &ClickLabel::clicked, this, toggle);
    connect(m_caption[k], &ClickLabel::clicked, this, toggle);
}

// A title too long for one line, even in the smallest font, wraps at its blanks over the room between
// the clock and the frame's edge, above the check box. Gives the pixels the window must grow by so that
// its longest word fits whole.
int FrmTimer::fitTitle(int k)
{
    ClickLabel* title = m_title[k];
    title->setWordWrap(false);
    title->setGeometry(design(840, 165, 1155, 225));
    shrinkToFit(*title);
    if (title->sizeHint().width() <= title->width())
        return 0;
    const QRect clock = design(60, 225, 705, 750);
    const int left = clock.right() + 3;
    title->setWordWrap(true);
    title->setGeometry(left, 1, designPixels(2130) - left - 3, m_activated[k]->y() - 1);
    shrinkToFit(*title);
    const QFontMetrics metrics(title->font());
    int widest = 0;
    for (const QString& word : title->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return std::max(0, widest + 2 - title->width());
}

// The window, its two frames and the OK button wider than designed by this many pixels.
void FrmTimer::setExtraWidth(int pixels)
{
    setFixedSize(designClientSize().width() + pixels, designClientSize().height());
    for (QFrame* frame : m_frame)
        frame->resize(designPixels(2130) + pixels, frame->height());
    m_ok->resize(designPixels(2115) + pixels, m_ok->height());
}

void FrmTimer::VScroll1_Change(int k)
{
    const int n = barMaximum(k) - m_bar[k]->value();
    m_readout[k]->setText(twoDigitReadout(n));
    m_host.settings().*kBarSetting[k] = static_cast<std::int16_t>(n);
    rebuildCaptions();
    m_host.timedMuteChanged();
}

void FrmTimer::rebuildCaptions()
{
    const Settings& s = m_host.settings();
    m_caption[0]->setText(twelveHourCaption(s.TimedMuteHour, s.TimedMuteMinute));
    m_caption[1]->setText(twelveHourCaption(s.TimedUnmuteHour, s.TimedUnmuteMinute));
}

void FrmTimer::ChkActivated_Click(int k)
{
    Settings& s = m_host.settings();
    (k == 0 ? s.TimedMuteActive : s.TimedUnmuteActive) = m_activated[k]->isChecked();
    showActivation(k);
    m_host.setCommandChecked(Command::TimedMute, s.TimedMuteActive || s.TimedUnmuteActive);
    m_host.timedMuteChanged();
}

void FrmTimer::showActivation(int k)
{
    const bool armed = m_activated[k]->isChecked();
    const UiTexts& texts = m_host.uiTexts();
    m_activated[k]->setText(armed ? texts.ActivatedText : texts.DeactivatedText);
    shrinkToFit(*m_activated[k]);
    m_border[k]->setBorder(armed ? armedColour(k) : palette().color(QPalette::Dark), 2);
}

void FrmTimer::onActivated()
{
    const UiTexts& texts = m_host.uiTexts();
    setWindowTitle(texts.TimedMuteText);
    m_title[0]->setText(texts.TimedMuteText);
    m_title[1]->setText(texts.TimedUnmuteText);
    const int extra = std::max(fitTitle(0), fitTitle(1));
    setExtraWidth(extra);
    for (ClickLabel* title : m_title) {
        if (title->wordWrap())
            title->resize(title->width() + extra, title->height());
    }
    m_ok->setText(texts.OkText);

    // A value that changes runs the bar's change handling, which stores the same number back.
    const Settings& s = m_host.settings();
    for (int k = 0; k < 4; ++k)
        m_bar[k]->setValue(barMaximum(k) - s.*kBarSetting[k]);

    const std::array<bool, 2> armed{s.TimedMuteActive, s.TimedUnmuteActive};
    for (int k = 0; k < 2; ++k) {
        m_activated[k]->setChecked(armed[k]);
        showActivation(k);
    }
    for (int k = 0; k < 4; ++k)
        VScroll1_Change(k);
}
