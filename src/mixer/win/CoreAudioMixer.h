#pragma once
// Windows' Core Audio as the mixer: the default output endpoint (eRender, eConsole) is the master and
// its audio sessions are the sources. Since Windows Vista the old mixer functions reach only the
// calling program's own session, so they cannot stand in for this.

#include "mixer/MixerBackend.h"
#include "mixer/win/CoreAudioSystem.h"

#include <memory>

class CoreAudioMixer : public MixerBackend
{
public:
    // Opens the default output on a thread of its own and waits a while for that first look. Without
    // the audio service there is no device; without an output (a headset unplugged, a remote session
    // without sound, a service still starting) there are no lines until one comes. Snapshots are made
    // from state that Windows' notices keep current; "changed" is noticed on that thread.
    explicit CoreAudioMixer(CoreAudioSystem system = CoreAudioSystem::windows());
    // Hands the writes still waiting to Windows first.
    ~CoreAudioMixer() override;

    bool hasDevice() override;
    // Unless Windows refused a notice registration: then each snapshot has everything read again.
    bool reportsChanges() const override;
    std::optional<MixerSnapshot> snapshot() override;
    // Shown in the snapshot at once; the back end's thread hands them to Windows in order.
    bool setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values) override;
    bool setMute(std::uint32_t lineId, bool muted) override;

    // Waits until everything asked so far (writes, and the notices Windows has given) is done on the
    // back end's thread and its outcome is in the snapshot.
    void settle();
    // How many times the back end's thread has woken for work (notices, writes, polls) so far.
    unsigned wakeUps() const;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
