#include "tray/StatusNotifierItem.h"

#include "tray/DBusMenuExporter.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>
#include <algorithm>
#include <utility>

StatusNotifierItem::StatusNotifierItem(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
    registerSniTypes();
    m_againTimer = new QTimer(this);
    m_againTimer->setSingleShot(true);
    connect(m_againTimer, &QTimer::timeout, this, &StatusNotifierItem::registerWithWatcher);
    m_listTimer = new QTimer(this);
    m_listTimer->setSingleShot(true);
    m_listTimer->setInterval(kListCheckMs);
    connect(m_listTimer, &QTimer::timeout, this, &StatusNotifierItem::checkListed);
    if (m_bus.isConnected())
        m_bus.connect(QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
                      QString::fromLatin1(kWatcherInterface),
                      QStringLiteral("StatusNotifierItemUnregistered"), this,
                      SLOT(onItemUnregistered(QString)));
}

StatusNotifierItem::~StatusNotifierItem()
{
    withdraw();
}

namespace {
// org.freedesktop.DBus RequestName: fail rather than queue for a name someone has, and its success.
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;

QDBusMessage busDaemonCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}
} // namespace

void StatusNotifierItem::publish()
{
    m_wanted = true;
    if (isPublished() || !m_requested.isEmpty())
        return;
    if (!m_bus.isConnected()) {
        emit publishFailed();
        return;
    }
    // The naming the hosts expect: one name per item, unique within the process.
    static int serial = 0;
    m_requested = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(++serial);
    QDBusMessage request = busDaemonCall(QStringLiteral("RequestName"));
    request << m_requested << kDoNotQueue;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(request, kNameTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, &StatusNotifierItem::onNameAnswer);
}

void StatusNotifierItem::onNameAnswer(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QString service = std::exchange(m_requested, QString());
    const QDBusPendingReply<uint> reply = *call;
    const bool owned = !reply.isError() && reply.value() == kPrimaryOwner;
    // A bus that answered too late may still have given the name: it goes back either way.
    if (!owned && reply.isError())
        releaseName(service);
    if (!owned) {
        if (m_wanted)
            emit publishFailed();
        return;
    }
    // Withdrawn while the bus was answering.
    if (!m_wanted) {
        releaseName(service);
        return;
    }
    if (!m_bus.registerObject(QString::fromLatin1(kPath), this, QDBusConnection::ExportScriptableContents)) {
        releaseName(service);
        emit publishFailed();
        return;
    }
    // Before the watcher hears of the item: a host reads Menu as soon as it does.
    if (m_menu)
        m_menu->publish(m_bus);
    m_service = service;
    registerWithWatcher();
    emit published();
}

void StatusNotifierItem::releaseName(const QString& service)
{
    // Nothing to wait for: the bus drops the name, or it was never ours.
    QDBusMessage release = busDaemonCall(QStringLiteral("ReleaseName"));
    release << service;
    m_bus.send(release);
}

void StatusNotifierItem::withdraw()
{
    m_wanted = false;
    if (!isPublished())
        return;
    m_bus.unregisterObject(QString::fromLatin1(kPath));
    if (m_menu)
        m_menu->withdraw();
    releaseName(m_service);
    m_service.clear();
    m_againTimer->stop();
    m_listTimer->stop();
}

void StatusNotifierItem::registerWithNewWatcher()
{
    // A new watcher may list the item as the last one could not.
    m_unlisted = 0;
    registerWithWatcher();
}

void StatusNotifierItem::registerWithWatcher()
{
    if (!isPublished())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
        QString::fromLatin1(kWatcherInterface), QStringLiteral("RegisterStatusNotifierItem"));
    call << m_bus.baseService();
    // Not waited for: a watcher that is slow to answer must not hold up the program. One at a time:
    // asked again while one is out, it registers once more when that one has its answer.
    if (m_registering) {
        m_registerAgain = true;
        return;
    }
    m_registering = true;
    m_registerAgain = false;
    m_againTimer->stop();
    m_lastRegister.start();
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kRegisterTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        m_registering = false;
        if (m_registerAgain)
            registerWithWatcher();
        else if (isPublished())
            m_listTimer->start(); // a host may still drop it while it sets the item up
    });
}

bool StatusNotifierItem::isNamedBy(const QString& entry) const
{
    for (const QString& name : {m_bus.baseService(), m_service}) {
        if (name.isEmpty() || !entry.startsWith(name))
            continue;
        const QStringView rest = QStringView(entry).mid(name.size());
        if (rest.isEmpty() || rest.startsWith(QLatin1Char('/')) || rest.startsWith(QLatin1Char('@')))
            return true;
    }
    return false;
}

void StatusNotifierItem::onItemUnregistered(const QString& entry)
{
    if (!isPublished())
        return;
    if (isNamedBy(entry))
        registerAgainSoon();
    else if (!m_listTimer->isActive())
        m_listTimer->start();
}

void StatusNotifierItem::registerAgainSoon()
{
    if (m_againTimer->isActive() || m_registering)
        return;
    const qint64 since = m_lastRegister.isValid() ? m_lastRegister.elapsed() : kRegisterAgainMs;
    m_againTimer->start(int(std::max<qint64>(0, kRegisterAgainMs - since)));
}

void StatusNotifierItem::checkListed()
{
    if (!isPublished() || m_unlisted >= kMaxUnlisted)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(kWatcherInterface) << QStringLiteral("RegisteredStatusNotifierItems");
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kRegisterTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        // No answer says nothing about the item: the watcher's coming and going is followed elsewhere.
        if (reply.isError() || !isPublished())
            return;
        const QStringList entries = reply.value().variant().toStringList();
        if (std::any_of(entries.begin(), entries.end(), [this](const QString& e) { return isNamedBy(e); })) {
            m_unlisted = 0;
            return;
        }
        ++m_unlisted;
        registerAgainSoon();
    });
}

void StatusNotifierItem::setIcon(const QIcon& icon)
{
    if (icon.cacheKey() == m_iconKey && !m_pixmaps.isEmpty())
        return;
    m_iconKey = icon.cacheKey();
    m_pixmaps = sniPixmaps(icon);
    emit NewIcon();
}

void StatusNotifierItem::setToolTipText(const QString& title, const QString& text)
{
    if (title == m_tip && text == m_tipText)
        return;
    m_tip = title;
    m_tipText = text;
    emit NewToolTip();
}

void StatusNotifierItem::setMenu(DBusMenuExporter* menu)
{
    m_menu = menu;
    if (m_menu && isPublished())
        m_menu->publish(m_bus);
}

QDBusObjectPath StatusNotifierItem::Menu() const
{
    // The path hosts take for "no menu here".
    return QDBusObjectPath(m_menu && m_menu->isPublished() ? QString::fromLatin1(DBusMenuExporter::kPath)
                                                           : QStringLiteral("/NO_DBUSMENU"));
}

SniToolTip StatusNotifierItem::ToolTip() const
{
    SniToolTip tip;
    tip.title = m_tip;
    tip.text = m_tipText;
    return tip;
}

void StatusNotifierItem::Activate(int x, int y)
{
    emit activateRequested(QPoint(x, y));
}

void StatusNotifierItem::SecondaryActivate(int x, int y)
{
    emit secondaryActivateRequested(QPoint(x, y));
}

void StatusNotifierItem::ContextMenu(int x, int y)
{
    emit contextMenuRequested(QPoint(x, y));
}

void StatusNotifierItem::Scroll(int delta, const QString& orientation)
{
    // Hosts differ in the case of the word ("vertical", "Vertical").
    if (orientation.compare(QLatin1String("vertical"), Qt::CaseInsensitive) == 0)
        emit verticalScrollRequested(delta, calledFromDBus() ? message().service() : QString());
}

void StatusNotifierItem::ProvideXdgActivationToken(const QString& token)
{
    // Wayland lets a window take the focus only with a token from the host's click; Qt's Wayland
    // plugin takes it from here when the window is next activated.
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}
