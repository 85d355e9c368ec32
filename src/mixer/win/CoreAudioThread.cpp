#include "mixer/win/CoreAudioThread.h"

#include "mixer/win/CoreAudioInbox.h"
#include "mixer/win/CoreAudioWorker.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>

namespace {

// Core Audio answers from within the machine; a first look this slow means it is not working.
constexpr auto kFirstLookWait = std::chrono::seconds(5);

} // namespace

struct CoreAudioThread::Impl
{
    Impl(CoreAudioSystem system, CoreAudioShared& shared, std::function<void()> changed)
        : worker(std::move(system), shared, inbox, std::move(changed))
    {
        thread = std::thread([this, &shared] {
            worker.run([this, &shared] {
                bool hasEndpoint = false;
                {
                    std::lock_guard lock(shared.mutex);
                    hasEndpoint = shared.state.hasEndpoint;
                }
                std::lock_guard lock(startMutex);
                found = hasEndpoint;
                started = true;
                startedSignal.notify_all();
            });
        });
        std::unique_lock lock(startMutex);
        startedSignal.wait_for(lock, kFirstLookWait, [this] { return started; });
    }

    ~Impl()
    {
        inbox->close();
        thread.join();
    }

    std::shared_ptr<CoreAudioInbox> inbox = std::make_shared<CoreAudioInbox>();
    CoreAudioWorker worker;
    mutable std::mutex startMutex;
    std::condition_variable startedSignal;
    bool started = false;
    bool found = false;
    std::thread thread;
};

CoreAudioThread::CoreAudioThread(CoreAudioSystem system, CoreAudioShared& shared,
                                 std::function<void()> changed)
    : d(std::make_unique<Impl>(std::move(system), shared, std::move(changed)))
{
}

CoreAudioThread::~CoreAudioThread() = default;

bool CoreAudioThread::foundOutput() const
{
    std::lock_guard lock(d->startMutex);
    return d->found;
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
