#include "core/ClockWatch.h"

#include <QFile>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

ClockWatch::ClockWatch(QObject* parent, [[maybe_unused]] const QString& zoneFolder) : QObject(parent)
{
#ifdef Q_OS_LINUX
    m_jumpFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_jumpFd >= 0 && armJumpAlarm()) {
        m_jump = new QSocketNotifier(m_jumpFd, QSocketNotifier::Read, this);
        connect(m_jump, &QSocketNotifier::activated, this, &ClockWatch::onJump);
    }
    m_zoneFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_zoneFd >= 0 && ::inotify_add_watch(m_zoneFd, QFile::encodeName(zoneFolder).constData(),
                                             IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE) >= 0) {
        m_zone = new QSocketNotifier(m_zoneFd, QSocketNotifier::Read, this);
        connect(m_zone, &QSocketNotifier::activated, this, &ClockWatch::onZoneFolder);
    }
#endif
}

ClockWatch::~ClockWatch()
{
    delete m_jump;
    delete m_zone;
#ifdef Q_OS_LINUX
    for (int fd : {m_jumpFd, m_zoneFd})
        if (fd >= 0)
            ::close(fd);
#endif
}

bool ClockWatch::armJumpAlarm()
{
#ifdef Q_OS_LINUX
    // Far beyond any real date; the kernel cancels it whenever the wall clock is set or resumes.
    itimerspec never{};
    never.it_value.tv_sec =
        sizeof(time_t) > 4 ? static_cast<time_t>(std::int64_t{1} << 40) : std::numeric_limits<time_t>::max();
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::timerfd_settime(m_jumpFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0)
            return true;
        if (errno != ECANCELED)
            return false;
    }
#endif
    return false;
}

void ClockWatch::onJump()
{
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    if (::read(m_jumpFd, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
        armJumpAlarm();
        emit changed();
    }
#endif
}

void ClockWatch::onZoneFolder()
{
#ifdef Q_OS_LINUX
    alignas(inotify_event) char buffer[4096];
    bool zone = false;
    for (ssize_t n; (n = ::read(m_zoneFd, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            zone = zone || (e->len > 0 && std::strcmp(e->name, "localtime") == 0);
            p += sizeof(inotify_event) + e->len;
        }
    }
    if (zone)
        emit changed();
#endif
}
