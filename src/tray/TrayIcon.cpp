#include "tray/TrayIcon.h"

#include "tray/BusPeerProgram.h"
#include "tray/DBusMenuExporter.h"
#include "tray/HostWheel.h"
#include "tray/PopUpPoint.h"
#include "tray/StatusNotifierHostWatch.h"
#include "tray/StatusNotifierItem.h"
#include "tray/TrayReleaseFilter.h"
#include "tray/WheelSteps.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent), systemTrayAvailable([this] {
          // Qt's own check is asked only without a host: it settles, once for the whole process, whether
          // Qt's icon is an XEmbed one or a bus item of Qt's (which would stand beside ours).
          // Until the bus has answered the tray counts as there; onSettled follows with the answer.
          if (m_kind == Kind::Pending)
              return true;
          return m_kind == Kind::Item || hostAvailable() || QSystemTrayIcon::isSystemTrayAvailable();
      }),
      m_wheel(std::make_unique<WheelSteps>())
{
    m_hostGrace = new QTimer(this);
    m_hostGrace->setSingleShot(true);
    m_hostGrace->setInterval(kHostGraceMs);
    connect(m_hostGrace, &QTimer::timeout, this, [this] {
        if (!hostAvailable())
            useKind(Kind::XEmbed);
    });
}

TrayIcon::~TrayIcon()
{
    // The item leaves the bus and Qt's icon the tray with their objects.
    if (m_releaseFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(m_releaseFilter);
}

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

void TrayIcon::AddTrayIcon(QWidget* window, QMenu*)
{
    if (!m_hostWatch) {
        m_hostWatch = new StatusNotifierHostWatch(QDBusConnection::sessionBus(), this);
        connect(m_hostWatch, &StatusNotifierHostWatch::hostReady, this, &TrayIcon::onHostReady);
        connect(m_hostWatch, &StatusNotifierHostWatch::hostGone, this, &TrayIcon::onHostGone);
        // Known before the first turn of the wheel: the caller may be gone by the time it is asked.
        connect(m_hostWatch, &StatusNotifierHostWatch::hostsChanged, peers(), &BusPeerProgram::learnHosts);
        peers()->learnHosts();
        // The watcher's answer decides between our item and Qt's icon; a bus without one, at once.
        m_kind = !m_hostWatch->settled() ? Kind::Pending : hostAvailable() ? Kind::Item : Kind::XEmbed;
        // Known at once, before the caller has had a word: nothing to follow.
        m_settledTold = m_kind == Kind::XEmbed;
    }
    const bool replacing = m_syncPending; // removed earlier in this turn: a new picture
    m_icon = window->windowIcon();
    m_tip.clear(); // an added icon has no tip until one is set
    m_shown = true;
    if (replacing)
        scheduleSync();
    else
        sync();
}

void TrayIcon::SetTrayTip(const QString& text)
{
    m_tip = text.left(kMaxTip);
    scheduleSync();
}

void TrayIcon::RemoveTrayIcon()
{
    m_shown = false;
    scheduleSync();
}

void TrayIcon::scheduleSync()
{
    if (m_syncPending)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_syncPending)
            sync();
    });
}

void TrayIcon::sync()
{
    m_syncPending = false;
    if (m_kind == Kind::Item) {
        syncQtIcon();
        syncItem();
    } else if (m_kind == Kind::XEmbed) {
        syncItem();
        syncQtIcon();
    }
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
    m_item->setToolTipText(m_tip);
    m_item->publish();
}

void TrayIcon::onItemFailed()
{
    // The bus refused the name or the object: the XEmbed tray, if there is one, shows the icon.
    if (m_kind == Kind::Item)
        useKind(Kind::XEmbed);
    tellSettled();
}

void TrayIcon::tellSettled()
{
    if (m_settledTold)
        return;
    m_settledTold = true;
    if (onSettled)
        onSettled();
}

void TrayIcon::syncQtIcon()
{
    const bool shown = m_shown && m_kind == Kind::XEmbed;
    if (!shown) {
        if (m_qtIcon)
            m_qtIcon->hide();
        return;
    }
    if (!m_qtIcon)
        createQtIcon();
    if (m_qtIcon->icon().cacheKey() != m_icon.cacheKey())
        m_qtIcon->setIcon(m_icon);
    m_qtIcon->setToolTip(m_tip);
    m_qtIcon->show();
}

void TrayIcon::createItem()
{
    m_item = new StatusNotifierItem(QDBusConnection::sessionBus(), this);
    m_item->setMenu(m_menuExporter);
    connect(m_item, &StatusNotifierItem::published, this, &TrayIcon::tellSettled);
    connect(m_item, &StatusNotifierItem::publishFailed, this, &TrayIcon::onItemFailed);
    connect(m_item, &StatusNotifierItem::activateRequested, this, [this] {
        if (onShowMixer)
            onShowMixer();
    });
    connect(m_item, &StatusNotifierItem::contextMenuRequested, this, [this](QPoint at) {
        // Hosts that do not know where the click was (Wayland) send 0, 0.
        popUp(at.isNull() ? QCursor::pos() : at);
    });
    connect(m_item, &StatusNotifierItem::secondaryActivateRequested, this, [this] {
        if (onToggleMute)
            onToggleMute();
    });
    connect(m_item, &StatusNotifierItem::verticalScrollRequested, this, &TrayIcon::hostScroll);
}

void TrayIcon::createQtIcon()
{
    m_qtIcon = new QSystemTrayIcon(this);
    m_qtIcon->setObjectName(QStringLiteral("TrayIcon"));
    // Qt hands the tray window's wheel events to the icon object.
    m_qtIcon->installEventFilter(this);
    m_releaseFilter = new TrayReleaseFilter(this);
    m_releaseFilter->onRelease = [this](Qt::MouseButton button, QPoint at) { released(button, at); };
    QCoreApplication::instance()->installEventFilter(m_releaseFilter);
    // Clicks Qt reports itself, at the press: where the tray window is not Qt's usual one.
    connect(m_qtIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::DoubleClick:
            released(Qt::LeftButton, QCursor::pos());
            break;
        case QSystemTrayIcon::Context:
            released(Qt::RightButton, QCursor::pos());
            break;
        case QSystemTrayIcon::MiddleClick:
            released(Qt::MiddleButton, QCursor::pos());
            break;
        default:
            break;
        }
    });
}

void TrayIcon::useKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    sync();
    // Our item is settled only once the bus has given it its name.
    if (kind == Kind::XEmbed)
        tellSettled();
}

void TrayIcon::onHostReady()
{
    m_hostGrace->stop();
    if (m_kind == Kind::None)
        return;
    if (m_kind == Kind::Item && m_item && m_item->isPublished())
        m_item->registerWithWatcher(); // a new watcher: it has not heard of the item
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

void TrayIcon::released(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::LeftButton && onShowMixer)
        onShowMixer();
    else if (button == Qt::RightButton)
        popUp(at);
    else if (button == Qt::MiddleButton && onToggleMute)
        onToggleMute();
}

void TrayIcon::popUp(QPoint at)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    if (onPopUpMenu)
        onPopUpMenu(PopUpPoint::onScreen(at, screens));
}

BusPeerProgram* TrayIcon::peers()
{
    if (!m_peers)
        m_peers = new BusPeerProgram(QDBusConnection::sessionBus(), this);
    return m_peers;
}

void TrayIcon::hostScroll(int delta, const QString& caller)
{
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

void TrayIcon::wheel(int units)
{
    if (wheelReversed && wheelReversed())
        units = -units;
    const int percent = m_wheel->add(units);
    if (percent != 0 && onStepLevel)
        onStepLevel(percent);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_qtIcon && event->type() == QEvent::Wheel) {
        // Only the vertical wheel: sideways scrolling has no meaning for one level.
        if (const int units = static_cast<QWheelEvent*>(event)->angleDelta().y(); units != 0)
            wheel(units);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QRect TrayIcon::geometry() const
{
    return m_qtIcon && m_qtIcon->isVisible() ? m_qtIcon->geometry() : QRect();
}
