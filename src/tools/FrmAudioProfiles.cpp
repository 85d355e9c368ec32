#include "tools/FrmAudioProfiles.h"

#include "core/Settings.h"
#include "core/UiTexts.h"
#include "core/WindowPlacement.h"
#include "session/ProfileActions.h"
#include "session/ProfileString.h"
#include "session/ToolHost.h"
#include "tools/ClickLabel.h"
#include "tools/ShapeBox.h"
#include "tools/ToolWindowSupport.h"
#include "tools/logic/ColourSweep.h"
#include "tools/logic/TextContrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kPulseSteps = 128;
constexpr int kFlashSteps = 512;
// The help button shows a question mark and the way the window will fold.
const QString kHelpCollapsed = QStringLiteral("?\u25BC");
const QString kHelpExpanded = QStringLiteral("?\u25B2");

QColor nameBoxColour(int slot)
{
    return slot == 0 ? QColor(255, 240, 241) : QColor(242, 242, 255);
}

QRect design(int x, int y, int w, int h)
{
    return {designPixels(x), designPixels(y), designPixels(w), designPixels(h)};
}
} // namespace

FrmAudioProfiles::FrmAudioProfiles(ToolHost& host, QWidget* parent)
    : ToolWindow(host, &Settings::ProfilesWindowLeft, &Settings::ProfilesWindowTop, parent)
{
    makeToolWindow(*this, designClientSize().width(), designClientSize().height());
    setWindowTitle(QStringLiteral("Audio Profiles"));
    setObjectName(QStringLiteral("FrmAudioProfiles"));

    for (int k = 0; k < Settings::kSlots; ++k)
        buildSlot(k);

    m_help = new QPushButton(kHelpCollapsed, this);
    m_help->setObjectName(QStringLiteral("Command2"));
    m_help->setGeometry(design(60, 3120, 585, 330));
    m_help->setToolTip(QStringLiteral("Help with saving, loading, and renaming profiles."));
    connect(m_help, &QPushButton::clicked, this, &FrmAudioProfiles::toggleHelp);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(design(720, 3120, 2340, 330));
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    // The caption wraps over two lines beside the box, so it is a label of its own that clicks the box.
    const QString tip =
        QStringLiteral("Upon starting, Sonabar will load the Default Profile if this is checked.");
    const QRect area = design(3135, 3060, 1290, 435);
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("Check1"));
    m_check->setAccessibleName(QStringLiteral("Start Sonabar with default profile"));
    m_check->setToolTip(tip);
    m_check->setGeometry(area.x(), area.y(), 16, area.height());
    m_checkText = new ClickLabel(QStringLiteral("Start Sonabar with default profile"), this);
    m_checkText->setObjectName(QStringLiteral("Check1Text"));
    m_checkText->setWordWrap(true);
    m_checkText->setToolTip(tip);
    m_checkText->setGeometry(area.x() + 16, area.y(), area.width() - 16, area.height());
    shrinkToFit(*m_checkText);
    connect(m_checkText, &ClickLabel::clicked, m_check, &QCheckBox::click);
    connect(m_check, &QCheckBox::toggled, this, &FrmAudioProfiles::onCheck1Toggled);

    buildHelpPanel(
        0, 3525, QStringLiteral("Saving Profiles"),
        QStringLiteral("First, set all of Sonabar's sliders and mutes the way you want them. Then, type "
                       "a name for your profile in one of the slots. Then, click that slot's 'Save' "
                       "button."));
    buildHelpPanel(
        1, 4485, QStringLiteral("Loading Profiles"),
        QStringLiteral("Click the 'Load' button of the profile you wish to load. Or, you can press "
                       "ALT+0 through ALT+9 while Sonabar or this window is the active application."));
    buildHelpPanel(
        2, 5445, QStringLiteral("Renaming Profiles"),
        QStringLiteral("First, click the 'Load' button of the slot you wish to rename. Then, type a "
                       "new name into that slot. Then, click that slot's 'Save' button."));

    installKeyPreview(*this);
}

void FrmAudioProfiles::buildSlot(int k)
{
    const int row = 300 * k;
    m_altLabel[k] = new QLabel(QStringLiteral("ALT+%1").arg(k), this);
    m_altLabel[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
    m_altLabel[k]->setGeometry(design(60, 90 + row, 510, 225));

    m_use[k] = new QPushButton(QStringLiteral("Load"), this);
    m_use[k]->setObjectName(QStringLiteral("CmdUse_%1").arg(k));
    m_use[k]->setGeometry(design(615, 60 + row, 585, 270));
    connect(m_use[k], &QPushButton::clicked, this, [this, k] { Load(k); });

    m_name[k] = new QLineEdit(this);
    m_name[k]->setObjectName(QStringLiteral("TxtName_%1").arg(k));
    m_name[k]->setGeometry(design(1230, 60 + row, 2565, 285));
    QPalette p = m_name[k]->palette();
    p.setColor(QPalette::Base, nameBoxColour(k));
    // The boxes are light in every palette; so is a dark palette's text.
    p.setColor(QPalette::Text, TextContrast::textOn(nameBoxColour(k)));
    m_name[k]->setPalette(p);
    m_name[k]->setText(profileName(m_host.settings().ProfileSlots[k]));

    m_save[k] = new QPushButton(QStringLiteral("Save"), this);
    m_save[k]->setObjectName(QStringLiteral("CmdSave_%1").arg(k));
    m_save[k]->setGeometry(design(3840, 60 + row, 585, 270));
    connect(m_save[k], &QPushButton::clicked, this, [this, k] { Save(k); });

    m_loadPulse[k] = new ColourSweep(m_use[k], QPalette::Button, kPulseSteps, &loadPulseColour, this);
    m_savePulse[k] = new ColourSweep(m_save[k], QPalette::Button, kPulseSteps, &savePulseColour, this);
    m_flash[k] = new ColourSweep(m_name[k], QPalette::Base, kFlashSteps, &nameFlashColour, this);
}

void FrmAudioProfiles::buildHelpPanel(int index, int top, const QString& title, const QString& text)
{
    // An etched frame: a light outline with a shadow outline one pixel down and right.
    auto* light = new ShapeBox(this);
    light->setGeometry(design(60, top, 4350, 900));
    light->setBorder(palette().color(QPalette::Light), 1);
    auto* shadow = new ShapeBox(this);
    shadow->setGeometry(design(75, top + 15, 4350, 900));
    shadow->setBorder(palette().color(QPalette::Dark), 1);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("HelpTitle_%1").arg(index));
    heading->setGeometry(design(975, top + 30, 2580, 210));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("HelpText_%1").arg(index));
    body->setGeometry(design(180, top + 240, 4125, 630));
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    shrinkToFit(*body);
}

void FrmAudioProfiles::Load(int slot)
{
    if (slot < 0 || slot >= Settings::kSlots)
        return;
    m_ok->setFocus();
    if (ApplyProfile(m_host, slot))
        m_loadPulse[slot]->start();
    else
        QApplication::beep();
}

void FrmAudioProfiles::Save(int slot)
{
    if (slot < 0 || slot >= Settings::kSlots)
        return;
    m_ok->setFocus();
    m_name[slot]->setText(SaveProfile(m_host, slot, m_name[slot]->text()));
    m_savePulse[slot]->start();
}

void FrmAudioProfiles::FlashNameBox(int slot)
{
    m_flash[slot]->start();
}

void FrmAudioProfiles::toggleHelp()
{
    m_expanded = !m_expanded;
    setFixedSize(designClientSize().width(),
                 m_expanded ? kExpandedClientHeight : designClientSize().height());
    m_help->setText(m_expanded ? kHelpExpanded : kHelpCollapsed);
}

void FrmAudioProfiles::onActivated()
{
    const Settings& s = m_host.settings();
    m_ok->setText(m_host.uiTexts().OkText);
    IgnoreClicks = true;
    m_check->setChecked(s.StartWithDefaultProfile);
    IgnoreClicks = false;
    for (int k = 0; k < Settings::kSlots; ++k)
        m_name[k]->setText(profileName(s.ProfileSlots[k]));
}

void FrmAudioProfiles::onCheck1Toggled()
{
    if (IgnoreClicks)
        return;
    Settings& s = m_host.settings();
    s.StartWithDefaultProfile = !s.StartWithDefaultProfile;
    m_host.setCommandChecked(Command::AudioProfiles, s.StartWithDefaultProfile);
    m_ok->setFocus();
}

bool FrmAudioProfiles::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        m_keyChords.press(*static_cast<QKeyEvent*>(event));
        for (int k = 0; k < Settings::kSlots; ++k) {
            if (watched == m_name[k])
                return filterNameBoxKey(k, static_cast<QKeyEvent*>(event));
        }
    } else if (event->type() == QEvent::KeyRelease) {
        return handleKeyRelease(static_cast<QKeyEvent*>(event));
    }
    return ToolWindow::eventFilter(watched, event);
}

bool FrmAudioProfiles::filterNameBoxKey(int slot, QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    // ALT+key belongs to the window (ALT+digit loads a profile); it types nothing. CTRL+ALT is AltGr.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier))
        return true;
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    const char16_t code = text.front().unicode();
    // Editing keys (Backspace, TAB, CTRL+letters) are not typed characters.
    if (code < 32 && code != u'\r' && code != u'\n')
        return false;
    switch (filterNameKey(code, static_cast<int>(m_name[slot]->text().size()))) {
    case NameKey::Accept:
        return false;
    case NameKey::Backspace:
        m_name[slot]->backspace();
        break;
    case NameKey::Refuse:
        break;
    }
    QApplication::beep();
    FlashNameBox(slot);
    return true;
}

bool FrmAudioProfiles::handleKeyRelease(QKeyEvent* key)
{
    // The digit by its key's position, as in the mixer (ALT+1 on AZERTY), with the modifiers of its press.
    const KeyStroke k = m_keyChords.release(*key);
    if (key->isAutoRepeat() || k.modifiers != KeyState::Alt)
        return false;
    for (int base : {int(Vk::Digit0), int(Vk::Numpad0)}) {
        if (k.virtualKey >= base && k.virtualKey <= base + 9) {
            Load(k.virtualKey - base);
            return true;
        }
    }
    return false;
}
