#include "tray/TrayIcon.h"

// Windows' notification area is Qt's icon alone: no session bus, no StatusNotifierItem host, and the
// pop-up menu is our own.

QString TrayIcon::statusNotifierService() const
{
    return {};
}

bool TrayIcon::hostAvailable() const
{
    return false;
}

void TrayIcon::setMenuSource(MenuSource*) {}

void TrayIcon::watchHosts()
{
    if (m_kind != Kind::None)
        return;
    m_kind = Kind::XEmbed;
    m_settledTold = true;
}

void TrayIcon::syncItem() {}
