#pragma once
// The sound server (PulseAudio, or PipeWire through its PulseAudio protocol) as mixer device 0: the
// default sink is the speakers destination and the playback streams on it are its sources. Its sinks
// are the output devices to choose from; its streams name their programs' icons.

#include "mixer/LineIcons.h"
#include "mixer/ModMixerAPI.h"
#include "mixer/OutputDevices.h"

#include <chrono>
#include <memory>

class PulseMixer : public MixerBackend, public OutputDevices, public LineIcons
{
public:
    // Connects at once and waits up to firstAnswerWait for the server's state. The device count is 0
    // only when that first attempt failed (nothing listens, or the server refused us); a server that
    // accepted and has not answered yet counts, and its lines appear with a "changed" once it answers.
    // Afterwards it reconnects by itself whenever the server goes away. "Changed" is noticed on
    // libpulse's own thread.
    explicit PulseMixer(std::chrono::milliseconds firstAnswerWait = std::chrono::seconds(2));
    ~PulseMixer() override;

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
    // Every change the server reports reaches changed(); each completed (re)connect counts.
    bool reportsChanges() const override;
    unsigned connectionCount() const override;

    std::vector<OutputDevice> list() const override;
    bool choose(const std::string& name) override;
    std::string lineIconName(std::uint32_t lineId) const override;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
