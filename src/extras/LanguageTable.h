#pragma once
// Which targets each caption entry of the language file sets, in the order they are set.

#include "extras/TextTarget.h"

#include <span>

namespace LanguageTable {

constexpr int kFirstEntry = 4;        // entries 1..3 are free text
constexpr int kLastClassicEntry = 57; // the captions every translation of the program has
constexpr int kLastEntry = 68;        // Sonabar's own items after them; later entries are not read
constexpr int kCaptionCount = kLastEntry - kFirstEntry + 1;

// Empty for an entry outside kFirstEntry..kLastEntry.
std::span<const TextTarget> targets(int entry);

} // namespace LanguageTable
