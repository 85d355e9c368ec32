#include "tray/BusPeerProgram.h"

#include "core/SafeFileRead.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

QDBusMessage busDaemonCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

const QString kHostPrefix = QStringLiteral("org.kde.StatusNotifierHost");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
constexpr int kMaxHosts = 8; // more on one bus is someone's mischief, not panels

} // namespace

BusPeerProgram::BusPeerProgram(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

QString BusPeerProgram::processName(quint32 pid)
{
    if (pid == 0)
        return {};
    constexpr qint64 kMaxComm = 64; // the kernel gives at most 15 characters and a newline
    const auto result = SafeFileRead::read(QStringLiteral("/proc/%1/comm").arg(pid), kMaxComm);
    if (result.status != SafeFileRead::Status::Read)
        return {};
    return QString::fromUtf8(result.bytes).trimmed();
}

void BusPeerProgram::lookUp(const QString& connection, std::function<void(const QString& program)> done)
{
    if (connection.isEmpty()) {
        done({});
        return;
    }
    if (const auto it = m_known.constFind(connection); it != m_known.constEnd()) {
        done(*it);
        return;
    }
    auto& waiting = m_waiting[connection];
    waiting.push_back(std::move(done));
    if (waiting.size() > 1)
        return; // asked already
    if (!m_bus.isConnected()) {
        finish(connection, {});
        return;
    }
    QDBusMessage ask = busDaemonCall(QStringLiteral("GetConnectionUnixProcessID"));
    ask << connection;
    auto* watch = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, connection](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<quint32> reply = *w;
        w->deleteLater();
        finish(connection, reply.isValid() && processNameOf ? processNameOf(reply.value()) : QString());
    });
}

void BusPeerProgram::finish(const QString& connection, const QString& program)
{
    // Callers come and go with their connections; a peer that makes thousands must not grow this.
    constexpr qsizetype kMaxKnown = 256;
    if (m_known.size() >= kMaxKnown)
        m_known.clear();
    m_known.insert(connection, program);
    const auto waiting = m_waiting.take(connection);
    for (const auto& done : waiting)
        done(program);
}

void BusPeerProgram::learnHosts()
{
    if (m_learning) {
        m_learnAgain = true;
        return;
    }
    if (!m_bus.isConnected())
        return;
    m_learning = true;
    m_learnAgain = false;
    auto* watch =
        new QDBusPendingCallWatcher(m_bus.asyncCall(busDaemonCall(QStringLiteral("ListNames"))), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QStringList> reply = *w;
        w->deleteLater();
        m_learning = false;
        if (reply.isValid())
            onNames(reply.value());
        if (m_learnAgain)
            learnHosts();
    });
}

void BusPeerProgram::onNames(const QStringList& names)
{
    int hosts = 0;
    for (const QString& name : names) {
        if (!name.startsWith(kHostPrefix))
            continue;
        learnOwner(name, true);
        if (++hosts == kMaxHosts)
            break;
    }
    // GNOME Shell's extension is the watcher and the host in one, without a host's name.
    if (names.contains(kWatcher))
        learnOwner(kWatcher, false);
}

void BusPeerProgram::learnOwner(const QString& name, bool isHost)
{
    QDBusMessage ask = busDaemonCall(QStringLiteral("GetNameOwner"));
    ask << name;
    auto* watch = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, isHost](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QString> reply = *w;
        w->deleteLater();
        if (!reply.isValid())
            return;
        lookUp(reply.value(), [this, isHost](const QString& program) {
            if (program.isEmpty() || (!isHost && m_hostKnownByName))
                return;
            m_hostProgram = program;
            m_hostKnownByName = m_hostKnownByName || isHost;
        });
    });
}
