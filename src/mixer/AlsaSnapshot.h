#pragma once
// The card as plain mixer lines: its master, the master's tone and on/off controls and its sources,
// with their values on the mixer scale. Rebuilt from the card whenever it reports a change, so that
// reads never wait for the card.

#include "mixer/AlsaElement.h"
#include "mixer/AlsaIdTable.h"
#include "mixer/MixerSnapshot.h"

#include <vector>

class AlsaSnapshot
{
public:
    AlsaSnapshot() = default;
    AlsaSnapshot(const std::vector<AlsaElement>& elements, AlsaIdTable& ids);

    bool hasDestination() const { return !m_lines.empty(); }
    // The master first, then its tone and on/off lines, then the sources in the card's order.
    const std::vector<MixerLine>& lines() const { return m_lines; }
    const MixerLine* line(std::uint32_t id) const;
    // The index, in the element list it was built from, of the element behind a line; -1 for none.
    int elementOf(std::uint32_t id) const;

    bool operator==(const AlsaSnapshot&) const = default;

private:
    void add(MixerLine line, int element);

    std::vector<MixerLine> m_lines; // empty without a master
    std::vector<int> m_elements;    // parallel to m_lines
};
