#include "tools/FrmColor.h"

#include "core/Settings.h"
#include "core/UiTexts.h"
#include "core/WindowPlacement.h"
#include "session/ToolHost.h"
#include "tools/ClickLabel.h"
#include "tools/ShapeBox.h"
#include "tools/ToolWindowSupport.h"
#include "tools/logic/ColourValue.h"
#include "tools/logic/TextContrast.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cstdlib>

namespace {
constexpr int kDesignComponent = 192;

QRect design(int x, int y, int w, int h)
{
    return {designPixels(x), designPixels(y), designPixels(w), designPixels(h)};
}

const std::array<QColor, 3> kLabelColour{QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
} // namespace

FrmColor::FrmColor(ToolHost& host, QWidget* parent)
    : ToolWindow(host, &Settings::ColorWindowLeft, &Settings::ColorWindowTop, parent)
{
    makeToolWindow(*this, designClientSize().width(), designClientSize().height());
    setObjectName(QStringLiteral("FrmColor"));
    setWindowTitle(QStringLiteral("Back Color"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    setDefaultButton(m_ok);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(design(75, 2220, 2115, 330));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    m_option[1] = new QRadioButton(QStringLiteral("&Default"), this);
    m_option[1]->setObjectName(QStringLiteral("Option1_1"));
    m_option[1]->setGeometry(design(75, 90, 810, 210));
    m_option[1]->setLayoutDirection(Qt::RightToLeft); // its button to the right of the text

    m_preview = new ShapeBox(this);
    m_preview->setObjectName(QStringLiteral("PicColor"));
    m_preview->setGeometry(design(975, 45, 315, 270));
    m_preview->setFillColor(palette().color(QPalette::Button));
    m_preview->setBorder(palette().color(QPalette::Dark), 1);

    m_option[0] = new QRadioButton(QStringLiteral("&Custom"), this);
    m_option[0]->setObjectName(QStringLiteral("Option1_0"));
    m_option[0]->setGeometry(design(1350, 90, 855, 210));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(design(75, 315, 2130, 1830));

    const std::array<QString, 3> names{QStringLiteral("&Red"), QStringLiteral("&Green"),
                                       QStringLiteral("&Blue")};
    QWidget* previous = m_option[0];
    setTabOrder(m_ok, m_option[1]);
    setTabOrder(m_option[1], m_option[0]);
    for (int k = 0; k < 3; ++k) {
        m_slider[k] = new QSlider(Qt::Vertical, frame);
        m_slider[k]->setObjectName(QStringLiteral("SldrRGB_%1").arg(k));
        m_slider[k]->setGeometry(design(315 + 570 * k, 465, 375, 1275));
        m_slider[k]->setRange(-255, 0);
        // -255 at the top, and the up keys move towards it: up brightens the component.
        m_slider[k]->setInvertedAppearance(true);
        m_slider[k]->setInvertedControls(true);
        m_slider[k]->setSingleStep(1);
        m_slider[k]->setPageStep(5);
        m_slider[k]->setTickPosition(QSlider::NoTicks);
        m_slider[k]->setValue(-kDesignComponent);
        connect(m_slider[k], &QSlider::valueChanged, this, [this, k] { SldrRGB_Change(k); });

        m_label[k] = new ClickLabel(names[k], frame);
        m_label[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
        m_label[k]->setGeometry(design(270 + 570 * k, 210, 465, 210));
        m_label[k]->setAlignment(Qt::AlignCenter);
        m_label[k]->setBuddy(m_slider[k]);
        QPalette p = m_label[k]->palette();
        // Red, green and blue as they are on a light window; lightened until they read on a dark one.
        const QColor window = p.color(m_label[k]->backgroundRole());
        const bool dark =
            TextContrast::luminance(window) < TextContrast::luminance(p.color(QPalette::WindowText));
        p.setColor(QPalette::WindowText,
                   dark ? TextContrast::readable(kLabelColour[k], window) : kLabelColour[k]);
        m_label[k]->setPalette(p);
        connect(m_label[k], &ClickLabel::clicked, m_slider[k],
                [slider = m_slider[k]] { slider->setFocus(); });

        setTabOrder(previous, m_slider[k]);
        previous = m_slider[k];
    }

    connect(m_option[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(0);
    });
    connect(m_option[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(1);
    });

    Timer1.setSingleShot(true);
    Timer1.setInterval(kRelayoutDelayMs);
    connect(&Timer1, &QTimer::timeout, this, &FrmColor::Timer1_Timer);

    installKeyPreview(*this);
}

void FrmColor::setColour(std::int32_t colour)
{
    m_preview->setFillColor(toQColor(colour, palette()));
    m_host.setBackgroundColor(colour);
    m_host.settings().BackColor = colour;
}

void FrmColor::SldrRGB_Change(int k)
{
    if (IgnoreScroll)
        return;
    m_component[k] = std::abs(m_slider[k]->value());
    setColour(colourFromRgb(m_component[0], m_component[1], m_component[2]));
    Timer1.start(); // restarts: the re-layout follows the last movement by half a second
}

void FrmColor::Timer1_Timer()
{
    Timer1.stop();
    m_host.relayoutAndPaint();
}

void FrmColor::enableComponents(bool on)
{
    const UiTexts& texts = m_host.uiTexts();
    const std::array<QString, 3> names{texts.RedText, texts.GreenText, texts.BlueText};
    for (int k = 0; k < 3; ++k) {
        m_slider[k]->setEnabled(on);
        m_label[k]->setEnabled(on);
        // With "&" the label's letter moves the focus to its slider.
        m_label[k]->setText(on ? u'&' + names[k] : names[k]);
    }
}

void FrmColor::Option1_Click(int k)
{
    if (k == 0) {
        enableComponents(true);
        for (int c = 0; c < 3; ++c)
            SldrRGB_Change(c);
        m_host.setCommandChecked(Command::BackColor, true);
    } else {
        enableComponents(false);
        setColour(Settings::kSystemButtonFace);
        m_host.setCommandChecked(Command::BackColor, false);
        IgnoreScroll = true;
        for (QSlider* slider : m_slider)
            slider->setValue(-kDesignComponent);
    }
    IgnoreScroll = false;
    m_host.relayoutAndPaint();
}

void FrmColor::onActivated()
{
    const UiTexts& texts = m_host.uiTexts();
    setWindowTitle(texts.BackColorText);
    m_ok->setText(texts.OkText);
    m_option[0]->setText(texts.CustomText);
    m_option[1]->setText(texts.DefaultText);
    shrinkToFit(*m_option[0]);
    shrinkToFit(*m_option[1]);

    // The stored colour is shown, never written back: a system colour stays the system's own until the
    // user picks another.
    const std::int32_t colour = m_host.settings().BackColor;
    const bool custom = colour != Settings::kSystemButtonFace;
    const Rgb rgb =
        custom ? shownRgb(colour, palette()) : Rgb{kDesignComponent, kDesignComponent, kDesignComponent};
    m_component = {rgb.red, rgb.green, rgb.blue};
    IgnoreScroll = true;
    for (int k = 0; k < 3; ++k)
        m_slider[k]->setValue(-m_component[k]);
    IgnoreScroll = false;
    {
        const QSignalBlocker quietCustom(m_option[0]), quietDefault(m_option[1]);
        m_option[custom ? 0 : 1]->setChecked(true);
    }
    enableComponents(custom);
    m_preview->setFillColor(toQColor(colour, palette()));
    m_host.setBackgroundColor(colour);
    m_host.setCommandChecked(Command::BackColor, custom);
}

void FrmColor::onClosing()
{
    Timer1.stop();
}
