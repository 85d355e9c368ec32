#include "mixer/AlsaLayout.h"

#include "mixer/ModMixerAPI.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool isNamed(const AlsaElement& e, std::string_view plain)
{
    return e.name == plain || e.name == "Tone Control - " + std::string(plain);
}

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

AlsaLayout planAlsaLayout(const std::vector<AlsaElement>& elements)
{
    AlsaLayout plan;
    const int n = static_cast<int>(elements.size());
    for (int i = 0; i < n; ++i) {
        const AlsaElement& e = elements[i];
        if (e.hasVolume && plan.treble < 0 && isNamed(e, "Treble"))
            plan.treble = i;
        else if (e.hasVolume && plan.bass < 0 && isNamed(e, "Bass"))
            plan.bass = i;
        else if (!e.hasVolume && e.hasSwitch && plan.onOff < 0)
            plan.onOff = i;
    }
    auto isTone = [&](int i) { return i == plan.treble || i == plan.bass; };
    for (int i = 0; i < n && plan.master < 0; ++i)
        if (elements[i].hasVolume && elements[i].name == "Master")
            plan.master = i;
    for (int i = 0; i < n && plan.master < 0; ++i)
        if (elements[i].hasVolume && !isTone(i))
            plan.master = i;
    if (plan.master < 0)
        return AlsaLayout{};
    for (int i = 0; i < n; ++i)
        if (elements[i].hasVolume && i != plan.master && !isTone(i))
            plan.sources.push_back(i);
    return plan;
}

std::uint32_t alsaComponentType(std::string_view name)
{
    struct Word
    {
        std::string_view word;
        std::uint32_t type;
    };
    static constexpr Word words[] = {
        {"cd", MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC},
        {"line", MIXERLINE_COMPONENTTYPE_SRC_LINE},
        {"mic", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE},
        {"pcm", MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT},
        {"wave", MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT},
        {"synth", MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER},
        {"midi", MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER},
        {"fm", MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER},
        {"pc speaker", MIXERLINE_COMPONENTTYPE_SRC_PCSPEAKER},
        {"beep", MIXERLINE_COMPONENTTYPE_SRC_PCSPEAKER},
        {"phone", MIXERLINE_COMPONENTTYPE_SRC_TELEPHONE},
        {"aux", MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY},
        {"iec958", MIXERLINE_COMPONENTTYPE_SRC_DIGITAL},
        {"digital", MIXERLINE_COMPONENTTYPE_SRC_DIGITAL},
        {"video", MIXERLINE_COMPONENTTYPE_SRC_ANALOG},
    };
    const std::string n = lower(name);
    // A word counts at the start of the name or after a blank ("Front Mic", not "Dynamic").
    auto has = [&](std::string_view w) {
        for (std::size_t at = n.find(w); at != std::string::npos; at = n.find(w, at + 1))
            if (at == 0 || n[at - 1] == ' ')
                return true;
        return false;
    };
    for (const Word& w : words)
        if (has(w.word))
            return w.type;
    return MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED;
}
