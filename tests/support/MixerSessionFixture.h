#pragma once
// A mixer session over a virtual mixer, without any window, through its first activation.

#include "core/AppState.h"
#include "mixer/MixerDevice.h"
#include "mixer/VirtualMixer.h"
#include "session/MixerSession.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

struct MixerSessionFixture
{
    QTemporaryDir dir;
    std::unique_ptr<VirtualMixer> backend;
    std::unique_ptr<MixerDevice> mixer;
    AppState state;
    std::unique_ptr<MixerSession> session;
    std::size_t startupWrites = 0; // what discovery and the first activation wrote

    explicit MixerSessionFixture(VirtualMixer::Description description,
                                 const std::function<void(Settings&)>& configure = {});
    ~MixerSessionFixture();

    // One polling tick, as TmrRefresh would run it.
    void tick() { session->refreshTick(); }
    std::uint32_t controlId(const std::string& line, VirtualMixer::ControlType type) const;
    // The strip's readout, "0".."100".
    QString readout(int strip) const { return session->readoutCaption(strip); }
};
