#pragma once
// The Core Audio back end's own thread, seen from the program's side: it is started, handed writes,
// waited for and ended here. No Windows header comes in through this one, so that the program's side
// builds without them.

#include "mixer/win/CoreAudioState.h"
#include "mixer/win/CoreAudioSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CoreAudioThread
{
public:
    // Starts the thread and waits system.firstLookWait at most for its first look at the default
    // output. changed: called on that thread whenever shared.state shows something new.
    CoreAudioThread(CoreAudioSystem system, CoreAudioShared& shared, std::function<void()> changed);
    // Does what is still waiting, then ends the thread.
    ~CoreAudioThread();

    // Whether Core Audio is there: until the first look is done it is taken to be (the service may be
    // starting); then whether the device enumerator could be made. An output need not be there.
    bool audioService() const;
    // controlId's line takes the values (one per channel, or the mute) on the device.
    void write(std::uint32_t controlId, std::vector<std::uint32_t> values);
    // Everything is read again (when Windows does not tell of changes).
    void poll();
    // Waits until everything handed to the thread so far is done.
    void settle();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
