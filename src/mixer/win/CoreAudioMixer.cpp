#include "mixer/win/CoreAudioMixer.h"

#include "mixer/win/CoreAudioInbox.h"
#include "mixer/win/CoreAudioSnapshot.h"
#include "mixer/win/CoreAudioWorker.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>

namespace {

constexpr HMIXER kHandle = 0x43;
// Core Audio answers from within the machine; a first look this slow means it is not working.
constexpr auto kFirstLookWait = std::chrono::seconds(5);

} // namespace

class CoreAudioMixer::Impl
{
public:
    Impl(CoreAudioMixer* owner, CoreAudioSystem system)
        : worker(std::move(system), shared, inbox, [owner] { owner->notifyChanged(); })
    {
        thread = std::thread([this] {
            worker.run([this] {
                bool hasEndpoint = false;
                {
                    std::lock_guard lock(shared.mutex);
                    hasEndpoint = shared.snapshot.hasEndpoint;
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

    MMRESULT write(const MIXERCONTROLDETAILS& details);

    CoreAudioWorker::Shared shared;
    std::shared_ptr<CoreAudioInbox> inbox = std::make_shared<CoreAudioInbox>();
    CoreAudioWorker worker;
    std::mutex startMutex;
    std::condition_variable startedSignal;
    bool started = false;
    bool found = false;
    std::thread thread;
};

MMRESULT CoreAudioMixer::Impl::write(const MIXERCONTROLDETAILS& details)
{
    CoreAudioTask task;
    task.kind = CoreAudioTask::Write;
    task.serial = details.dwControlID;
    {
        // Shown at once; the snapshot keeps it until the back end's thread has written it.
        std::lock_guard lock(shared.mutex);
        CoreAudioLine* line = shared.snapshot.applyWrite(details);
        if (!line)
            return MIXERR_INVALCONTROL;
        ++line->pendingWrites;
        if (CoreAudioIds::partOf(details.dwControlID) == CoreAudioIds::Mute)
            task.values = {line->mute ? 1u : 0u};
        else
            task.values = line->levels;
    }
    inbox->post(std::move(task));
    return MMSYSERR_NOERROR;
}

CoreAudioMixer::CoreAudioMixer(CoreAudioSystem system) : d(std::make_unique<Impl>(this, std::move(system))) {}

CoreAudioMixer::~CoreAudioMixer() = default;

void CoreAudioMixer::settle()
{
    std::promise<void> done;
    CoreAudioTask task;
    task.kind = CoreAudioTask::Run;
    task.done = [&done] { done.set_value(); };
    d->inbox->post(std::move(task));
    done.get_future().wait();
}

std::uint32_t CoreAudioMixer::mixerGetNumDevs()
{
    std::lock_guard lock(d->startMutex);
    return d->found ? 1 : 0;
}

MMRESULT CoreAudioMixer::mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t, std::uintptr_t,
                                   std::uint32_t)
{
    if (uMxId != 0 || mixerGetNumDevs() == 0 || !phmx)
        return MMSYSERR_BADDEVICEID;
    *phmx = kHandle;
    return MMSYSERR_NOERROR;
}

MMRESULT CoreAudioMixer::mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t)
{
    if (uMxId != 0 || !pmxcaps || mixerGetNumDevs() == 0)
        return MMSYSERR_BADDEVICEID;
    std::lock_guard lock(d->shared.mutex);
    return d->shared.snapshot.getDevCaps(pmxcaps);
}

MMRESULT CoreAudioMixer::mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo)
{
    if (hmx != kHandle || !pmxl)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->shared.mutex);
    return d->shared.snapshot.getLineInfo(pmxl, fdwInfo);
}

MMRESULT CoreAudioMixer::mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls)
{
    if (hmx != kHandle || !pmxlc)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->shared.mutex);
    return d->shared.snapshot.getLineControls(pmxlc, fdwControls);
}

MMRESULT CoreAudioMixer::mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    if (hmx != kHandle || !pmxcd)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->shared.mutex);
    return d->shared.snapshot.getControlDetails(pmxcd);
}

MMRESULT CoreAudioMixer::mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    if (hmx != kHandle || !pmxcd)
        return MMSYSERR_INVALHANDLE;
    return d->write(*pmxcd);
}

MMRESULT CoreAudioMixer::mixerClose(HMIXER hmx)
{
    return hmx == kHandle ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}
