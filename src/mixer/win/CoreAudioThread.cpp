#include "mixer/win/CoreAudioThread.h"

#include "mixer/win/CoreAudioInbox.h"
#include "mixer/win/CoreAudioWorker.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>

struct CoreAudioThread::Impl
{
    Impl(CoreAudioSystem system, CoreAudioShared& shared, std::function<void()> changed)
        : firstLookWait(system.firstLookWait), worker(std::move(system), shared, inbox, std::move(changed))
    {
        thread = std::thread([this] {
            worker.run([this](bool audioService) {
                std::lock_guard lock(startMutex);
                service = audioService;
                started = true;
                startedSignal.notify_all();
            });
        });
        std::unique_lock lock(startMutex);
        startedSignal.wait_for(lock, firstLookWait, [this] { return started; });
    }

    ~Impl()
    {
        inbox->close();
        thread.join();
    }

    std::shared_ptr<CoreAudioInbox> inbox = std::make_shared<CoreAudioInbox>();
    std::chrono::milliseconds firstLookWait;
    CoreAudioWorker worker;
    mutable std::mutex startMutex;
    std::condition_variable startedSignal;
    bool started = false;
    bool service = false;
    std::thread thread;
};

CoreAudioThread::CoreAudioThread(CoreAudioSystem system, CoreAudioShared& shared,
                                 std::function<void()> changed)
    : d(std::make_unique<Impl>(std::move(system), shared, std::move(changed)))
{
}

CoreAudioThread::~CoreAudioThread() = default;

bool CoreAudioThread::audioService() const
{
    std::lock_guard lock(d->startMutex);
    return !d->started || d->service;
}

void CoreAudioThread::poll()
{
    CoreAudioTask task;
    task.kind = CoreAudioTask::Poll;
    d->inbox->post(std::move(task));
}

void CoreAudioThread::write(std::uint32_t controlId, std::vector<std::uint32_t> values)
{
    CoreAudioTask task;
    task.kind = CoreAudioTask::Write;
    task.serial = controlId;
    task.values = std::move(values);
    d->inbox->post(std::move(task));
}

void CoreAudioThread::settle()
{
    std::promise<void> done;
    CoreAudioTask task;
    task.kind = CoreAudioTask::Run;
    task.done = [&done] { done.set_value(); };
    d->inbox->post(std::move(task));
    done.get_future().wait();
}
