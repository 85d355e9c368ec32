#include "mixer/win/CoreAudioMixer.h"

#include "mixer/win/CoreAudioSnapshot.h"
#include "mixer/win/CoreAudioThread.h"

namespace {

constexpr HMIXER kHandle = 0x43;

} // namespace

class CoreAudioMixer::Impl
{
public:
    Impl(CoreAudioMixer* owner, CoreAudioSystem system)
        : thread(std::move(system), shared, [owner] { owner->notifyChanged(); })
    {
    }

    MMRESULT write(const MIXERCONTROLDETAILS& details);

    CoreAudioShared shared;
    CoreAudioThread thread;
};

MMRESULT CoreAudioMixer::Impl::write(const MIXERCONTROLDETAILS& details)
{
    std::vector<std::uint32_t> values;
    {
        // Shown at once; the state keeps it until the back end's thread has written it.
        std::lock_guard lock(shared.mutex);
        CoreAudioLine* line = CoreAudioSnapshot::applyWrite(shared.state, details);
        if (!line)
            return MIXERR_INVALCONTROL;
        ++line->pendingWrites;
        if (CoreAudioIds::partOf(details.dwControlID) == CoreAudioIds::Mute)
            values = {line->mute ? 1u : 0u};
        else
            values = line->levels;
    }
    thread.write(details.dwControlID, std::move(values));
    return MMSYSERR_NOERROR;
}

CoreAudioMixer::CoreAudioMixer(CoreAudioSystem system) : d(std::make_unique<Impl>(this, std::move(system))) {}

CoreAudioMixer::~CoreAudioMixer() = default;

void CoreAudioMixer::settle()
{
    d->thread.settle();
}

std::uint32_t CoreAudioMixer::mixerGetNumDevs()
{
    return d->thread.foundOutput() ? 1 : 0;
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
    return CoreAudioSnapshot::getDevCaps(d->shared.state, pmxcaps);
}

MMRESULT CoreAudioMixer::mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo)
{
    if (hmx != kHandle || !pmxl)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->shared.mutex);
    return CoreAudioSnapshot::getLineInfo(d->shared.state, pmxl, fdwInfo);
}

MMRESULT CoreAudioMixer::mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls)
{
    if (hmx != kHandle || !pmxlc)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->shared.mutex);
    return CoreAudioSnapshot::getLineControls(d->shared.state, pmxlc, fdwControls);
}

MMRESULT CoreAudioMixer::mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd, std::uint32_t)
{
    if (hmx != kHandle || !pmxcd)
        return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(d->shared.mutex);
    return CoreAudioSnapshot::getControlDetails(d->shared.state, pmxcd);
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
