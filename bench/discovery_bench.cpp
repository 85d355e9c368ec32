// Cost of one discovery pass with 16 sources, on the virtual mixer and on the PulseAudio back end (a
// private server with 16 playback streams), and the time from back-end construction to the end of the
// first pass. Prints figures in microseconds; no pass or fail. Target: a pass under 20 us on PulseAudio.

#include "PulseServer.h"
#include "mixer/MixerDevice.h"
#include "mixer/PulseMixer.h"
#include "mixer/VirtualMixer.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPasses = 5000;

double micros(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

bool open(MixerDevice& device)
{
    return device.CheckMixerDevices() && device.OpenMixerDevice() && device.ReadDeviceCaps();
}

void measurePasses(const char* label, MixerDevice& device)
{
    device.DiscoverChannels({});
    std::vector<double> times;
    times.reserve(kPasses);
    for (int i = 0; i < kPasses; ++i) {
        const auto start = Clock::now();
        device.DiscoverChannels({});
        times.push_back(micros(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-34s sources %2d  median %7.2f us  p90 %7.2f us  min %7.2f us  (%d passes)\n", label,
                device.sourceCount(), times[times.size() / 2], times[times.size() * 9 / 10], times.front(),
                kPasses);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    VirtualMixer virtualMixer(VirtualMixer::speakers(16));
    MixerDevice virtualDevice(&virtualMixer);
    if (open(virtualDevice))
        measurePasses("discovery pass, virtual mixer", virtualDevice);

    if (!PulseServer::available()) {
        std::printf("pulseaudio is not installed: no PulseAudio figures\n");
        return 0;
    }
    PulseServer server;
    if (!server.start()) {
        std::printf("the private PulseAudio server did not start:\n%s\n", qPrintable(server.log()));
        return 0;
    }
    for (int i = 0; i < 16; ++i)
        if (!server.addStream(QStringLiteral("Stream %1").arg(i + 1)))
            std::printf("stream %d did not start\n", i + 1);

    const auto start = Clock::now();
    PulseMixer pulse;
    MixerDevice pulseDevice(&pulse);
    if (!open(pulseDevice)) {
        std::printf("the PulseAudio back end found no device\n");
        return 0;
    }
    pulseDevice.DiscoverChannels({});
    std::printf("%-34s %9.0f us\n", "construction to first discovery", micros(Clock::now() - start));
    measurePasses("discovery pass, PulseAudio", pulseDevice);
    return 0;
}
