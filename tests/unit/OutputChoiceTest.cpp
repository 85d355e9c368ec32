#include "mixer/OutputChoice.h"

#include <gtest/gtest.h>

TEST(OutputChoice, AWordNamesAnOutputByNameIndexOrDescription)
{
    const std::vector<OutputDevice> devices = {
        {0, "alsa_output.pci.analog-stereo", "Built-in Audio Analog Stereo", true},
        {3, "bluez_sink.headset", "Headset", false},
        {7, "4", "Oddly Named", false}, // a name that looks like an index
    };
    const struct
    {
        const char* word;
        std::optional<std::uint32_t> index; // of the output meant; none: no output
    } rows[] = {
        {"bluez_sink.headset", 3},
        {"3", 3},
        {"0", 0},
        {"4", 7}, // the name wins over the index
        {"7", 7},
        {"headset", 3},
        {"BUILT-IN AUDIO ANALOG STEREO", 0},
        {"5", std::nullopt},
        {"Headsets", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& r : rows) {
        const auto found = findOutputDevice(devices, r.word);
        EXPECT_EQ(found ? std::optional<std::uint32_t>(found->index) : std::nullopt, r.index) << r.word;
    }
    EXPECT_EQ(findOutputDevice({}, "0"), std::nullopt);
}
