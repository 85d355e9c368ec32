#pragma once
// Which profile entry each strip takes when the lines are a sound server's streams: by name, not by place.

#include <QStringList>
#include <optional>
#include <vector>

// saved: the names of strips 0..n at the save; current: the names of strips 0..m now. The result holds
// one element per strip 0..m+2: the entry it takes, or none when the strip keeps its level and mute.
// The master takes entry 0; a source takes the entry of the saved source of its name (the k-th strip of
// a name the k-th saved line of that name); treble and bass take the entries that followed the sources.
std::vector<std::optional<int>> MapProfileEntries(const QStringList& saved, const QStringList& current);
