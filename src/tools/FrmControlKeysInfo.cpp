#include "tools/FrmControlKeysInfo.h"

#include "tools/FixedPitchLabel.h"
#include "tools/ToolWindowSupport.h"
#include "tools/logic/ControlKeysText.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>

FrmControlKeysInfo::FrmControlKeysInfo(QWidget* parent) : QWidget(parent)
{
    makeToolWindow(*this, designClientSize().width(), designClientSize().height());
    setObjectName(QStringLiteral("FrmControlKeysInfo"));
    setWindowTitle(controlKeysCaption());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The dot leaders line up only in a fixed-pitch font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(11);
    setFont(fixed);

    m_text = new FixedPitchLabel(kLinePitch, this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_text->setGeometry(10, 0, 518, 800);
    m_text->setText(controlKeysText());

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_scroll->setGeometry(536, 0, 18, 157);
    // 13 lines show at a time: the last position puts the last 13 lines in view.
    m_scroll->setRange(0, kControlKeysLines - 13);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, &FrmControlKeysInfo::VScroll1_Change);

    installKeyPreview(*this);
}

void FrmControlKeysInfo::VScroll1_Change()
{
    m_text->move(10, -kLinePitch * m_scroll->value());
}

bool FrmControlKeysInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_X:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
