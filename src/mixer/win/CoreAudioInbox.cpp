#include "mixer/win/CoreAudioInbox.h"

#include <algorithm>

namespace {

bool isNotice(CoreAudioTask::Kind kind)
{
    return kind == CoreAudioTask::CheckDefault || kind == CoreAudioTask::ReadEndpoint ||
           kind == CoreAudioTask::ReadSession || kind == CoreAudioTask::Poll;
}

} // namespace

void CoreAudioInbox::post(CoreAudioTask task)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        if (isNotice(task.kind) && std::any_of(m_tasks.begin(), m_tasks.end(), [&](const CoreAudioTask& t) {
                return t.kind == task.kind && t.serial == task.serial;
            }))
            return;
        m_tasks.push_back(std::move(task));
    }
    m_ready.notify_one();
}

std::optional<CoreAudioTask> CoreAudioInbox::take()
{
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return m_closed || !m_tasks.empty(); });
    if (m_tasks.empty())
        return std::nullopt;
    CoreAudioTask task = std::move(m_tasks.front());
    m_tasks.pop_front();
    return task;
}

void CoreAudioInbox::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_ready.notify_all();
}
