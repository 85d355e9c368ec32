#pragma once
// A private PipeWire for one test, reached as a PulseAudio server: pipewire, wireplumber (its session
// manager, which picks the defaults) and pipewire-pulse on the test's own runtime folder, with a
// private session bus for wireplumber, no device monitors (no sound card, camera or Bluetooth is
// touched) and the same null sink "demo" ("Demo Speakers"). Every process it starts it ends by its pid.

#include "PulseServer.h"
#include "SessionBus.h"

class PipeWireServer : public PulseServer
{
public:
    PipeWireServer() = default;
    ~PipeWireServer() override;

    // Whether pipewire, wireplumber, pipewire-pulse and dbus-daemon are all installed.
    static bool available();

    bool start() override;
    void stop() override;

private:
    bool writeSessionManagerSettings() const;
    bool awaitAnswer();

    SessionBus m_bus;
    ChildProcess m_pipewire, m_sessionManager, m_pulse;
};
