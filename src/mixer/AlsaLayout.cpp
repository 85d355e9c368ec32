#include "mixer/AlsaLayout.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool isNamed(const AlsaElement& e, std::string_view plain)
{
    return e.name == plain || e.name == "Tone Control - " + std::string(plain);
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
    for (int i = 0; i < n && plan.input < 0; ++i)
        if (elements[i].capture.hasVolume && elements[i].name == "Capture")
            plan.input = i;
    for (int i = 0; i < n && plan.input < 0; ++i)
        if (elements[i].capture.hasVolume)
            plan.input = i;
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
