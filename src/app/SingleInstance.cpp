#include "app/SingleInstance.h"

#include "app/InstanceClient.h"
#include "app/InstanceFolder.h"
#include "app/InstanceServer.h"
#include "app/StartLock.h"

#include <QFileInfo>
#include <chrono>
#include <thread>

namespace {

// Letters, digits, '.', '_' and '-' stay; anything else becomes '_'. A loop, not a regular expression:
// the expression engine would stay resident for the life of the process.
QString safeName(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        const bool safe = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                          u == u'.' || u == u'_' || u == u'-';
        if (!safe)
            c = u'_';
    }
    return text;
}

} // namespace

QString SingleInstance::sessionKey(const QProcessEnvironment& env)
{
    // On a Wayland desktop every program sees WAYLAND_DISPLAY, not always DISPLAY.
    const QString wayland = env.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (!wayland.isEmpty()) {
        QString name = QFileInfo(wayland).fileName();
        if (name.startsWith(QLatin1String("wayland-")))
            name = name.mid(8);
        return QStringLiteral("sonabar-wayland-") + safeName(name).left(40);
    }
    QString display = env.value(QStringLiteral("DISPLAY"));
    if (display.isEmpty())
        return QStringLiteral("sonabar-nodisplay");
    // ":0", ":0.0" and "unix:0" are one display; the screen number does not make another.
    if (display.startsWith(QLatin1String("unix:")))
        display = display.mid(4);
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    const QString host = display.left(colon < 0 ? 0 : colon);
    const QString number = display.mid(colon + 1);
    return QStringLiteral("sonabar-x11-") +
           (host.isEmpty() ? QString() : safeName(host).left(30) + QLatin1Char('-')) +
           safeName(number).left(10);
}

SingleInstance::SingleInstance(const QProcessEnvironment& env)
{
    const QString key = sessionKey(env);
    const InstanceFolder folder = InstanceFolder::prepare(env, key + QStringLiteral(".lock"));
    m_error = folder.error;
    m_elsewhere = folder.elsewhere;
    if (!folder.path.isEmpty())
        m_socketPath = folder.socketFor(key);
    m_lock = std::make_unique<StartLock>(folder.path + QLatin1Char('/') + key + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

std::optional<SingleInstance::Answer> SingleInstance::askRunning(const RemoteCommand& request,
                                                                 bool waitForEnd)
{
    if (!m_error.isEmpty())
        return Answer{false, m_error};
    // The lock is held by the running instance, or for a moment by a start that is about to become it:
    // the socket is asked each time round, until the lock is ours or the wait is over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    for (;;) {
        const bool locked = m_lock->tryLock(0);
        if (!locked && !m_lock->error().isEmpty())
            return Answer{false, m_lock->error()};
        const InstanceClient::Result asked =
            InstanceClient::ask(m_socketPath, request.toRequest(), waitForEnd);
        if (asked.outcome != InstanceClient::Outcome::NoInstance) {
            m_lock->unlock();
            return answerFrom(asked);
        }
        if (locked)
            return heldElsewhere();
        if (std::chrono::steady_clock::now() >= deadline)
            return Answer{false, QStringLiteral("another Sonabar holds the start lock %1 but does not answer "
                                                "on %2; it is not started twice")
                                     .arg(m_lock->path(), m_socketPath)};
        std::this_thread::sleep_for(std::chrono::milliseconds(StartLock::kPollMs));
    }
}

std::optional<SingleInstance::Answer> SingleInstance::heldElsewhere()
{
    for (const QString& folder : m_elsewhere) {
        const QString lock = folder + QLatin1Char('/') + QFileInfo(m_lock->path()).fileName();
        if (StartLock::heldAt(lock)) {
            m_lock->unlock();
            return Answer{false, QStringLiteral("another Sonabar runs with its socket in %1, where it cannot "
                                                "be reached now (it holds %2); it is not started twice")
                                     .arg(folder, lock)};
        }
    }
    return std::nullopt;
}

SingleInstance::Answer SingleInstance::answerFrom(const InstanceClient::Result& asked)
{
    if (asked.outcome == InstanceClient::Outcome::NotOurs)
        return Answer{false, QStringLiteral("another user's program holds Sonabar's instance channel")};
    if (asked.outcome == InstanceClient::Outcome::NoAnswer)
        return Answer{false, QStringLiteral("the running Sonabar does not answer")};
    const QByteArray& line = asked.answer;
    if (line != "ok")
        return Answer{false, QString::fromUtf8(line.startsWith("error ") ? line.mid(6) : line)};
    return Answer{true, {}};
}

bool SingleInstance::listen(QString* error)
{
    if (!m_error.isEmpty()) {
        *error = m_error;
        return false;
    }
    m_server = new InstanceServer(this);
    m_server->onLine = [this](const QByteArray& line) {
        InstanceReply reply;
        reply.line = answerLine(line, &reply.keepOpen);
        return reply;
    };
    // Nobody answered on the socket while we held the lock: what is there is a crashed instance's. The
    // lock stays held while this instance runs.
    const bool listening = m_server->listen(m_socketPath, error);
    if (!listening)
        m_lock->unlock();
    return listening;
}

void SingleInstance::serve()
{
    if (m_server)
        m_server->start();
}

QByteArray SingleInstance::answerLine(const QByteArray& line, bool* keepOpen)
{
    *keepOpen = false;
    const std::optional<RemoteCommand> request = RemoteCommand::fromRequest(line);
    if (!request)
        return "error not a request Sonabar knows";
    if (!onRequest)
        return "error Sonabar is still starting; try again";
    const Answer a = onRequest(*request);
    // A quitting instance keeps the line open: it closes as the process ends, after the settings are saved.
    *keepOpen = request->kind == RemoteCommand::Kind::Quit && a.ok;
    return a.ok ? QByteArray("ok") : "error " + a.message.toUtf8().replace('\n', ' ');
}
