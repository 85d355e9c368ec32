#pragma once
// The sound server (PulseAudio, or PipeWire through its PulseAudio protocol) as mixer device 0: the
// default sink is the speakers destination and the playback streams on it are its sources.

#include "mixer/ModMixerAPI.h"

#include <memory>

class PulseMixer : public MixerBackend
{
    Q_OBJECT
public:
    // Connects at once and waits up to about 2 s for the server's state; without an answer the device
    // count is 0. Afterwards it reconnects by itself whenever the server goes away.
    explicit PulseMixer(QObject* parent = nullptr);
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

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
