#include "tray/LevelNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <functional>
#include <optional>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kShownMs = 1500;
constexpr int kAnswerMs = 500; // a running server answers in milliseconds
constexpr int kStartMs = 5000; // one the bus starts first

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
        auto* watcher =
            new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, owner);
        QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, owner,
                         [this](const QString&, const QString&, const QString& newOwner) {
                             m_running = !newOwner.isEmpty();
                             // A new server knows nothing of the old one's notification.
                             m_id = 0;
                         });
        // A server may close the notice before it times out (Plasma does) and then ignores a
        // replacement of it: the next change must ask for a new one.
        m_bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), owner,
                      SLOT(onServerClosed(uint, uint)));
        // The bus answers these itself; the first change waits for them, not the program.
        m_asking = 2;
        ask(QStringLiteral("NameHasOwner"), [this](const QDBusMessage& reply) {
            m_running = m_running || reply.arguments().value(0).toBool();
        });
        ask(QStringLiteral("ListActivatableNames"), [this](const QDBusMessage& reply) {
            m_startable = reply.arguments().value(0).toStringList().contains(kService);
        });
    }

    bool connected() const { return m_bus.isConnected(); }

    void closed(uint id)
    {
        if (id != 0 && id == m_id)
            m_id = 0;
    }

    void notify(const LevelShown& level)
    {
        m_next = level;
        if (!m_waiting && m_asking == 0)
            sendNext();
    }

private:
    void ask(const QString& method, const std::function<void(const QDBusMessage&)>& take)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"), method);
        if (method == QLatin1String("NameHasOwner"))
            call << kService;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kAnswerMs), m_owner);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_owner,
                         [this, take](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             if (!w->isError())
                                 take(w->reply());
                             if (--m_asking == 0 && !m_waiting)
                                 sendNext();
                         });
    }

    void sendNext()
    {
        if (!m_next)
            return;
        const LevelShown level = *m_next;
        m_next.reset();
        if (!m_running && !m_startable) {
            emit m_owner->failed(level);
            return;
        }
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
        // A server being started by the bus may take a while; one that never answers costs one notice.
        const int timeout = m_running ? kAnswerMs : kStartMs;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, timeout), m_owner);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_owner,
                         [this, level](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             m_waiting = false;
                             const QDBusPendingReply<uint> reply = *w;
                             if (!reply.isError()) {
                                 m_id = reply.value();
                                 sendNext();
                                 return;
                             }
                             m_id = 0;
                             // The newest level is the one to show another way; nothing waits for this
                             // server any longer.
                             const LevelShown shown = m_next.value_or(level);
                             m_next.reset();
                             emit m_owner->failed(shown);
                         });
    }

    LevelNotifier* m_owner;
    QDBusConnection m_bus;
    bool m_running = false;
    bool m_startable = false;
    int m_asking = 0; // the bus's answers still to come
    uint m_id = 0;    // the notification to replace; 0 for a new one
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
    return bus().connected();
}

void LevelNotifier::notify(const LevelShown& level)
{
    bus().notify(level);
}

void LevelNotifier::onServerClosed(uint id, uint)
{
    if (d)
        d->closed(id);
}
