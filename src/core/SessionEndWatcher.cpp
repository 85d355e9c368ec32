#include "core/SessionEndWatcher.h"

#ifdef _WIN32

// Windows ends a session through window messages, which Qt turns into commitDataRequest; a tray
// program gets no signals to watch for.
SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent) {}

SessionEndWatcher::~SessionEndWatcher() = default;

void SessionEndWatcher::onSignal(int) {}

#else

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
}

void SessionEndWatcher::onSignal(int signo)
{
    // Only async-signal-safe work here: one byte through the pipe to the GUI thread.
    const char c = static_cast<char>(signo);
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &c, 1);
}

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        while (::read(g_pipe[0], buf, sizeof buf) > 0) {
        }
        emit sessionEnding();
    });
    struct sigaction sa = {};
    sa.sa_handler = &SessionEndWatcher::onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

SessionEndWatcher::~SessionEndWatcher()
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

#endif
