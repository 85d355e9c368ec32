#pragma once
// Windows' Core Audio as mixer device 0: the default output endpoint (eRender, eConsole) is the
// speakers destination and its audio sessions are the sources. Since Windows Vista the old mixer
// functions reach only the calling program's own session, so they cannot stand in for this.

#include "mixer/ModMixerAPI.h"
#include "mixer/win/CoreAudioSystem.h"

#include <memory>

class CoreAudioMixer : public MixerBackend
{
public:
    // Opens the default output on a thread of its own and waits for that first look; without an
    // output the device count is 0. Reads are answered from a snapshot that Windows' notices keep
    // current; "changed" is noticed on that thread.
    explicit CoreAudioMixer(CoreAudioSystem system = CoreAudioSystem::windows());
    // Hands the writes still waiting to Windows first.
    ~CoreAudioMixer() override;

    std::uint32_t mixerGetNumDevs() override;
    MMRESULT mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t dwCallback,
                       std::uintptr_t dwInstance, std::uint32_t fdwOpen) override;
    MMRESULT mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t cbmxcaps) override;
    MMRESULT mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo) override;
    MMRESULT mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls) override;
    MMRESULT mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                    std::uint32_t fdwDetails) override;
    MMRESULT mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                    std::uint32_t fdwDetails) override;
    MMRESULT mixerClose(HMIXER hmx) override;

    // Waits until everything asked so far (writes, and the notices Windows has given) is done on the
    // back end's thread and its outcome is in the snapshot.
    void settle();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
