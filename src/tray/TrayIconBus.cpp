#include "tray/TrayIcon.h"

#include "tray/BusPeerProgram.h"
#include "tray/DBusMenuExporter.h"
#include "tray/HostWheel.h"
#include "tray/StatusNotifierHostWatch.h"
#include "tray/StatusNotifierItem.h"
#include "tray/WheelSteps.h"

#include <QCursor>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <utility>

// The icon as an item on the session bus, for StatusNotifierItem hosts.

QString TrayIcon::statusNotifierService() const
{
    return m_item ? m_item->serviceName() : QString();
}

bool TrayIcon::hostAvailable() const
{
    return m_hostWatch && m_hostWatch->available();
}

void TrayIcon::setMenuSource(MenuSource* source)
{
    delete m_menuExporter;
    m_menuExporter = source ? new DBusMenuExporter(source, this) : nullptr;
    if (m_item)
        m_item->setMenu(m_menuExporter);
}

namespace {

QDBusConnection connectionNamed(const QString& name)
{
    return name.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(name);
}

} // namespace

void TrayIcon::watchHosts()
{
    if (m_hostWatch)
        return;
    createHostWatch();
    // The watcher's answer decides between our item and Qt's icon; a bus without one, at once.
    m_kind = !m_hostWatch->settled() ? Kind::Pending : hostAvailable() ? Kind::Item : Kind::XEmbed;
    // Known at once, before the caller has had a word: nothing to follow.
    m_settledTold = m_kind == Kind::XEmbed;
    // A desktop without a session bus has none to lose.
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    m_busCheck = new QTimer(this);
    m_busCheck->setInterval(kBusCheckMs);
    connect(m_busCheck, &QTimer::timeout, this, &TrayIcon::checkBus);
    m_busCheck->start();
}

void TrayIcon::createHostWatch()
{
    m_hostWatch = new StatusNotifierHostWatch(connectionNamed(m_busName), this);
    connect(m_hostWatch, &StatusNotifierHostWatch::hostReady, this, &TrayIcon::onHostReady);
    connect(m_hostWatch, &StatusNotifierHostWatch::hostGone, this, &TrayIcon::onHostGone);
    // Known before the first turn of the wheel: the caller may be gone by the time it is asked.
    connect(m_hostWatch, &StatusNotifierHostWatch::hostsChanged, peers(), &BusPeerProgram::learnHosts);
    peers()->learnHosts();
}

void TrayIcon::checkBus()
{
    if (m_reconnecting)
        return;
    if (m_hostWatch) {
        if (connectionNamed(m_busName).isConnected())
            return;
        dropBus();
    }
    reconnectBus();
}

void TrayIcon::dropBus()
{
    // The bus ended our connection (or the daemon went): everything on it goes, the XEmbed icon
    // stands in, and a new connection brings the item back once a host is there again.
    m_hostGrace->stop();
    delete std::exchange(m_item, nullptr);
    delete std::exchange(m_hostWatch, nullptr);
    delete std::exchange(m_peers, nullptr);
    if (m_menuExporter)
        m_menuExporter->withdraw();
    if (m_kind == Kind::Item || m_kind == Kind::Pending)
        useKind(Kind::XEmbed);
}

void TrayIcon::reconnectBus()
{
    m_reconnecting = true;
    static int serial = 0;
    const QString name = QStringLiteral("sonabar-tray-%1").arg(++serial);
    // Connecting waits for the daemon's answers: not on this thread.
    QThread* connecting =
        QThread::create([name] { QDBusConnection::connectToBus(QDBusConnection::SessionBus, name); });
    connect(connecting, &QThread::finished, this, [this, connecting, name] {
        connecting->deleteLater();
        m_reconnecting = false;
        if (!QDBusConnection(name).isConnected()) {
            QDBusConnection::disconnectFromBus(name);
            return; // the next check tries again
        }
        if (!m_busName.isEmpty())
            QDBusConnection::disconnectFromBus(m_busName);
        m_busName = name;
        createHostWatch();
    });
    connecting->start();
}

void TrayIcon::syncItem()
{
    const bool shown = m_shown && m_kind == Kind::Item;
    if (!shown) {
        if (m_item)
            m_item->withdraw();
        return;
    }
    if (!m_item)
        createItem();
    m_item->setIcon(m_icon);
    // Hosts draw the title with the text beneath it; without a tip, neither.
    m_item->setToolTipText(m_tip, m_tip.isEmpty() ? QString() : m_levelText);
    m_item->publish();
}

void TrayIcon::onItemFailed()
{
    // The bus refused the name or the object: the XEmbed tray, if there is one, shows the icon.
    if (m_kind == Kind::Item)
        useKind(Kind::XEmbed);
    tellSettled();
}

void TrayIcon::createItem()
{
    m_item = new StatusNotifierItem(connectionNamed(m_busName), this);
    m_item->setMenu(m_menuExporter);
    connect(m_item, &StatusNotifierItem::published, this, &TrayIcon::tellSettled);
    connect(m_item, &StatusNotifierItem::publishFailed, this, &TrayIcon::onItemFailed);
    connect(m_item, &StatusNotifierItem::activateRequested, this, [this](QPoint at) {
        noteHostPoint(at);
        if (onShowMixer)
            onShowMixer();
    });
    connect(m_item, &StatusNotifierItem::contextMenuRequested, this, [this](QPoint at) {
        noteHostPoint(at);
        // Hosts that do not know where the click was (Wayland) send 0, 0.
        popUp(at.isNull() ? QCursor::pos() : at);
    });
    connect(m_item, &StatusNotifierItem::secondaryActivateRequested, this, [this](QPoint at) {
        noteHostPoint(at);
        if (onToggleMute)
            onToggleMute();
    });
    connect(m_item, &StatusNotifierItem::verticalScrollRequested, this, &TrayIcon::hostScroll);
}

void TrayIcon::onHostReady()
{
    m_hostGrace->stop();
    if (m_kind == Kind::None)
        return;
    if (m_kind == Kind::Item && m_item && m_item->isPublished())
        m_item->registerWithNewWatcher(); // a new watcher: it has not heard of the item
    else
        useKind(Kind::Item);
}

void TrayIcon::onHostGone()
{
    if (m_kind == Kind::Pending)
        useKind(Kind::XEmbed);
    else if (m_kind == Kind::Item)
        m_hostGrace->start();
}

BusPeerProgram* TrayIcon::peers()
{
    if (!m_peers)
        m_peers = new BusPeerProgram(connectionNamed(m_busName), this);
    return m_peers;
}

void TrayIcon::noteHostPoint(QPoint at)
{
    // 0, 0: the host does not know (Wayland); the last known point stays.
    if (!at.isNull())
        m_hostPoint = at;
}

void TrayIcon::hostScroll(int delta, const QString& caller)
{
    // Scroll carries no point, but the pointer is over the icon; only X11 tells a program where it is.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        noteHostPoint(QCursor::pos());
    // Known after the first call of a host; calls that come meanwhile wait their turn, in order.
    peers()->lookUp(caller, [this, delta](const QString& program) {
        const bool reversed = wheelReversed && wheelReversed();
        // Already in the right direction: wheel() must not turn it again.
        const int units = hostWheelUnits(delta, wheelConventionOf(program, m_peers->hostProgram()), reversed);
        const int percent = m_wheel->add(units);
        if (percent != 0 && onStepLevel)
            onStepLevel(percent);
    });
}
