#pragma once
// The card as the mixer operations see it: one speakers destination and its sources, each with
// its controls and their values on the mixer scale. Rebuilt from the card whenever it reports a
// change, so that reads never wait for the card.

#include "mixer/AlsaElement.h"
#include "mixer/AlsaIdTable.h"
#include "mixer/ModMixerAPI.h"

#include <string>
#include <vector>

class AlsaSnapshot
{
public:
    struct Control
    {
        std::uint32_t id = 0;
        std::uint32_t type = 0;
        int element = -1;                  // index into the element list it was built from
        std::vector<std::uint32_t> values; // per channel: 0..65535 levels, 0/1 switches

        bool operator==(const Control&) const = default;
    };
    struct Line
    {
        std::uint32_t id = 0;
        std::uint32_t componentType = 0;
        std::uint32_t channels = 0;
        std::string name;
        std::vector<Control> controls;

        bool operator==(const Line&) const = default;
    };

    AlsaSnapshot() = default;
    AlsaSnapshot(const std::vector<AlsaElement>& elements, AlsaIdTable& ids);

    bool hasDestination() const { return !m_lines.empty(); }
    const std::vector<Line>& lines() const { return m_lines; }

    // The mixer operations' answers; MMSYSERR_NOERROR or the reason why not.
    MMRESULT lineInfo(MIXERLINE* line, std::uint32_t flags) const;
    MMRESULT lineControl(MIXERLINECONTROLS* query) const;
    MMRESULT details(MIXERCONTROLDETAILS* details) const;
    const Control* control(std::uint32_t id) const;

    bool operator==(const AlsaSnapshot&) const = default;

private:
    const Line* line(std::uint32_t id) const;
    static void fill(const Line& line, std::uint32_t sources, MIXERLINE* out);

    std::vector<Line> m_lines; // the destination first, then its sources; empty without one
};

// The card's name as the device name: at most 31 bytes, never cutting a UTF-8 character.
std::string alsaDeviceName(const std::string& name);
