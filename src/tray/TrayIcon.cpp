#include "tray/TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent), systemTrayAvailable([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{
}

void TrayIcon::AddTrayIcon(QWidget* window, QMenu* menu)
{
    m_window = window;
    m_menu = menu;
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setObjectName(QStringLiteral("TrayIcon"));
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            switch (reason) {
            case QSystemTrayIcon::Trigger:
            case QSystemTrayIcon::DoubleClick:
                if (onShowMixer)
                    onShowMixer();
                break;
            case QSystemTrayIcon::Context:
                if (onPopUpMenu)
                    onPopUpMenu();
                break;
            default:
                break;
            }
        });
    }
    m_icon->setIcon(window->windowIcon());
    m_icon->setToolTip(QString());
    m_icon->show();
}

void TrayIcon::SetTrayTip(const QString& text)
{
    if (m_icon)
        m_icon->setToolTip(text.left(kMaxTip));
}

void TrayIcon::RemoveTrayIcon()
{
    if (m_icon)
        m_icon->hide();
}

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

QString TrayIcon::tip() const
{
    return m_icon ? m_icon->toolTip() : QString();
}

QIcon TrayIcon::icon() const
{
    return m_icon ? m_icon->icon() : QIcon();
}

QRect TrayIcon::geometry() const
{
    return m_icon && m_icon->isVisible() ? m_icon->geometry() : QRect();
}
