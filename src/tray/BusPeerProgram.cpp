#include "tray/BusPeerProgram.h"

#include "core/SafeFileRead.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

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
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    ask << connection;
    auto* watch = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, connection](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<quint32> reply = *w;
        w->deleteLater();
        finish(connection, reply.isValid() ? processName(reply.value()) : QString());
    });
}

void BusPeerProgram::finish(const QString& connection, const QString& program)
{
    m_known.insert(connection, program);
    const auto waiting = m_waiting.take(connection);
    for (const auto& done : waiting)
        done(program);
}
