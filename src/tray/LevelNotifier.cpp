#include "tray/LevelNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <optional>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kShownMs = 1500;

} // namespace

class LevelNotifier::Impl
{
public:
    Impl(LevelNotifier* owner, const QString& address)
        : m_owner(owner),
          m_bus(address.isEmpty()
                    ? QDBusConnection::sessionBus()
                    : QDBusConnection::connectToBus(address, QStringLiteral("sonabar-level ") + address))
    {
        if (!m_bus.isConnected())
            return;
        QDBusConnectionInterface* bus = m_bus.interface();
        m_running = bus->isServiceRegistered(kService);
        const QDBusReply<QStringList> startable = bus->activatableServiceNames();
        m_startable = startable.isValid() && startable.value().contains(kService);
        auto* watcher =
            new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, owner);
        QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, owner,
                         [this](const QString&, const QString&, const QString& newOwner) {
                             m_running = !newOwner.isEmpty();
                             // A new server knows nothing of the old one's notification.
                             m_id = 0;
                         });
    }

    bool available() const { return m_bus.isConnected() && (m_running || m_startable); }

    void notify(const LevelShown& level)
    {
        m_next = level;
        if (!m_waiting)
            sendNext();
    }

private:
    void sendNext()
    {
        if (!m_next)
            return;
        const LevelShown level = *m_next;
        m_next.reset();
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
        QVariantMap hints;
        hints.insert(QStringLiteral("value"), level.muted ? 0 : level.percent);
        hints.insert(QStringLiteral("x-canonical-private-synchronous"), QStringLiteral("sonabar"));
        hints.insert(QStringLiteral("transient"), true);
        hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("sonabar"));
        const QString body = level.muted ? level.mutedWord : QStringLiteral("%1 %").arg(level.percent);
        call << QStringLiteral("Sonabar") << m_id << LevelNotifier::iconName(level) << level.lineName << body
             << QStringList() << hints << kShownMs;
        m_waiting = true;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), m_owner);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_owner,
                         [this, level](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             m_waiting = false;
                             const QDBusPendingReply<uint> reply = *w;
                             if (reply.isError()) {
                                 m_id = 0;
                                 emit m_owner->failed(level);
                             } else {
                                 m_id = reply.value();
                             }
                             sendNext();
                         });
    }

    LevelNotifier* m_owner;
    QDBusConnection m_bus;
    bool m_running = false;
    bool m_startable = false;
    uint m_id = 0; // the notification to replace; 0 for a new one
    bool m_waiting = false;
    std::optional<LevelShown> m_next;
};

LevelNotifier::LevelNotifier(const QString& busAddress, QObject* parent)
    : QObject(parent), m_address(busAddress)
{
}

LevelNotifier::~LevelNotifier() = default;

LevelNotifier::Impl& LevelNotifier::bus() const
{
    // Connected at the first change shown, not at start: most runs never need the bus.
    if (!d)
        d = std::make_unique<Impl>(const_cast<LevelNotifier*>(this), m_address);
    return *d;
}

bool LevelNotifier::available() const
{
    return bus().available();
}

void LevelNotifier::notify(const LevelShown& level)
{
    bus().notify(level);
}

QString LevelNotifier::iconName(const LevelShown& level)
{
    // The freedesktop icon names every theme has for a volume.
    if (level.muted || level.percent == 0)
        return QStringLiteral("audio-volume-muted");
    if (level.percent < 34)
        return QStringLiteral("audio-volume-low");
    if (level.percent < 67)
        return QStringLiteral("audio-volume-medium");
    return QStringLiteral("audio-volume-high");
}
