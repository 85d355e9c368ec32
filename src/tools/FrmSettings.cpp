#include "tools/FrmSettings.h"

#include "core/UiTexts.h"
#include "core/WindowPlacement.h"
#include "session/ToolHost.h"
#include "tools/ToolWindowSupport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

FrmSettings::FrmSettings(ToolHost& host, QWidget* parent)
    : ToolWindow(host, &Settings::SettingsWindowLeft, &Settings::SettingsWindowTop, parent)
{
    makeToolWindow(*this, designClientSize().width(), designClientSize().height());
    setObjectName(QStringLiteral("FrmSettings"));
    setWindowTitle(QStringLiteral("General Settings"));
    // Pointer moves over the background, the boxes and OK move the highlight.
    setMouseTracking(true);

    for (int k = 0; k < kSettingsBoxes; ++k) {
        m_box[k] = new QCheckBox(QString::fromLatin1(settingsBoxes()[k].designCaption), this);
        m_box[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        m_box[k]->setGeometry(designPixels(75), designPixels(60 + 210 * k), designPixels(2130),
                              designPixels(195));
        m_box[k]->setAutoFillBackground(true);
        m_box[k]->setMouseTracking(true);
        connect(m_box[k], &QCheckBox::toggled, this, [this, k] { Check1_Click(k); });
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    setDefaultButton(m_ok);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(designPixels(75), designPixels(2220), designPixels(2115), designPixels(330));
    m_ok->setDefault(true);
    m_ok->setMouseTracking(true);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    for (int k = 0; k < kSettingsBoxes; ++k)
        setHighlighted(k, false);
    installKeyPreview(*this);
}

void FrmSettings::DoChecks()
{
    const Settings& s = m_host.settings();
    for (int k = 0; k < kSettingsBoxes; ++k) {
        IgnoreClicks = true;
        m_box[k]->setChecked(s.*settingsBoxes()[k].setting);
        IgnoreClicks = false;
    }
}

void FrmSettings::Check1_Click(int k)
{
    if (IgnoreClicks)
        return;
    m_host.setFromSettingsWindow(true);
    m_host.runCommand(settingsBoxes()[k].command);
    if (k == 0 && m_host.settings().AutoHide)
        m_host.runCommand(Command::HideMixer);
    m_host.setFromSettingsWindow(false);
}

void FrmSettings::onActivated()
{
    setWindowTitle(m_host.settingsMenuCaption().remove(u'&'));
    m_ok->setText(m_host.uiTexts().OkText);
    for (int k = 0; k < kSettingsBoxes; ++k) {
        m_box[k]->setText(m_host.commandCaption(settingsBoxes()[k].command));
        shrinkToFit(*m_box[k]);
    }
    if (!m_host.trebBassAvailable()) {
        m_box[8]->hide();
        m_box[9]->hide();
    }
    DoChecks();
}

int FrmSettings::boxIndex(const QObject* object) const
{
    for (int k = 0; k < kSettingsBoxes; ++k) {
        if (object == m_box[k])
            return k;
    }
    return -1;
}

void FrmSettings::setHighlighted(int k, bool on)
{
    m_highlighted[k] = on;
    QPalette p = m_box[k]->palette();
    const QPalette& normal = palette();
    const QColor back = normal.color(on ? QPalette::Highlight : QPalette::Button);
    const QColor text = normal.color(on ? QPalette::HighlightedText : QPalette::ButtonText);
    // Styles differ in which roles a check box paints with.
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    m_box[k]->setPalette(p);
}

void FrmSettings::highlightOnly(int k)
{
    for (int i = 0; i < kSettingsBoxes; ++i)
        setHighlighted(i, i == k);
}

bool FrmSettings::eventFilter(QObject* watched, QEvent* event)
{
    const int k = boxIndex(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (k >= 0)
            highlightOnly(k);
        break;
    case QEvent::FocusOut:
        if (k >= 0)
            setHighlighted(k, false);
        break;
    case QEvent::MouseMove:
        if (k >= 0 || watched == m_ok) {
            highlightOnly(k);
        } else if (watched == this) {
            // A box passes its moves on to the window; what lies under the pointer decides.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            highlightOnly(boxIndex(childAt(at)));
        }
        break;
    default:
        break;
    }
    return ToolWindow::eventFilter(watched, event);
}
