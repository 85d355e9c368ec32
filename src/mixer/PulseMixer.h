#pragma once
// The sound server (PulseAudio, or PipeWire through its PulseAudio protocol) as mixer device 0: the
// default sink is the speakers destination and the playback streams on it are its sources. Its sinks
// are the output devices to choose from; its streams name their programs' icons.

#include "mixer/MixerBackend.h"
#include "mixer/OutputDevices.h"

#include <chrono>
#include <memory>

class PulseConnection;

class PulseMixer : public MixerBackend, public OutputDevices
{
public:
    // Connects at once and waits up to firstAnswerWait for the server's state. The device count is 0
    // only when that first attempt failed (nothing listens, or the server refused us); a server that
    // accepted and has not answered yet counts, and its lines appear with a "changed" once it answers.
    // Afterwards it reconnects by itself whenever the server goes away. "Changed" is noticed on
    // libpulse's own thread.
    explicit PulseMixer(std::chrono::milliseconds firstAnswerWait = std::chrono::seconds(2));
    ~PulseMixer() override;

    bool hasDevice() override;
    std::optional<MixerSnapshot> snapshot() override;
    // Sent at once and shown in the snapshot; false while not connected.
    bool setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values) override;
    bool setMute(std::uint32_t lineId, bool muted) override;
    // Every change the server reports reaches changed(); each completed (re)connect counts.
    bool reportsChanges() const override;
    unsigned connectionCount() const override;

    std::vector<OutputDevice> list() const override;
    bool choose(const std::string& name) override;
    std::vector<PlayingStream> playing() const override;
    bool moveStream(std::uint32_t lineId, const std::string& output) override;

private:
    std::unique_ptr<PulseConnection> d;
};
