#include "mixer/MixerText.h"

#include <cstring>

std::string cutUtf8(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void copyText(char* out, std::size_t size, const std::string& text)
{
    const std::string cut = cutUtf8(text, size - 1);
    std::memcpy(out, cut.data(), cut.size());
    std::memset(out + cut.size(), 0, size - cut.size());
}

bool describeLevelOrMute(MIXERCONTROL& out, std::uint32_t controlType, std::uint32_t controlId)
{
    out = MIXERCONTROL{};
    out.dwControlType = controlType;
    out.dwControlID = controlId;
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME) {
        copyText(out.szShortName, sizeof out.szShortName, "Volume");
        copyText(out.szName, sizeof out.szName, "Volume");
        out.cSteps = 65536;
        return true;
    }
    if (controlType == MIXERCONTROL_CONTROLTYPE_MUTE) {
        copyText(out.szShortName, sizeof out.szShortName, "Mute");
        copyText(out.szName, sizeof out.szName, "Mute");
        out.lMaximum = 1;
        out.cSteps = 2;
        return true;
    }
    out = MIXERCONTROL{};
    return false;
}
