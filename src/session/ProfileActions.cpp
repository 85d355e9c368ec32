#include "session/ProfileActions.h"

#include "core/Settings.h"
#include "session/ProfileLineMap.h"
#include "session/ProfileString.h"
#include "session/ToolHost.h"

#include <algorithm>

namespace {
constexpr int kLastStrip = 18;

int lastStrip(const ToolHost& host)
{
    return std::min(host.sourceCount() + 2, kLastStrip);
}

// The names of the master and the sources, strips 0..SourceCount.
QStringList lineNames(const ToolHost& host)
{
    QStringList names;
    for (int i = 0; i <= std::min(host.sourceCount(), kLastStrip - 2); ++i)
        names.append(host.lineName(i));
    return names;
}

// Strip i takes entry entries[i]; none: the strip keeps its level and mute. By position unless the lines
// are streams and the slot's record of names belongs to this very profile string.
std::vector<std::optional<int>> entriesFor(ToolHost& host, int slot, const QString& profile)
{
    const auto& record = host.profileLines()[static_cast<std::size_t>(slot)];
    if (host.streamSources() && record && record->profile == profile)
        return MapProfileEntries(record->lines, lineNames(host));
    std::vector<std::optional<int>> byPosition;
    for (int i = 0; i <= lastStrip(host); ++i)
        byPosition.push_back(i);
    return byPosition;
}
} // namespace

bool ApplyProfile(ToolHost& host, int slot)
{
    if (slot < 0 || slot >= Settings::kSlots)
        return false;
    // A copy: the writes run the main window's handlers, which must not see the string change under us.
    const QString profile = host.settings().ProfileSlots[slot];
    if (isNeverSavedProfile(profile, slot))
        return false;
    const std::vector<std::optional<int>> entries = entriesFor(host, slot, profile);
    for (int i = 0; i <= lastStrip(host) && i < static_cast<int>(entries.size()); ++i) {
        if (!entries[static_cast<std::size_t>(i)])
            continue;
        const ProfileEntry entry = profileEntry(profile, *entries[static_cast<std::size_t>(i)]);
        host.setSliderValue(i, sliderForLevel(entry.level));
        host.setMuteBox(i, entry.muted);
    }
    return true;
}

QString SaveProfile(ToolHost& host, int slot, const QString& typedName)
{
    const QString name = cleanProfileName(typedName, slot);
    if (slot < 0 || slot >= Settings::kSlots)
        return name;
    std::vector<ProfileEntry> entries;
    for (int i = 0; i <= lastStrip(host); ++i)
        entries.push_back({host.readoutCaption(i).toInt(), host.muteValue(i) != 0});
    QString& profile = host.settings().ProfileSlots[slot];
    profile = formatProfile(name, entries);
    auto& record = host.profileLines()[static_cast<std::size_t>(slot)];
    if (host.streamSources())
        record = ProfileLineNames{profile, lineNames(host)};
    else
        record.reset();
    return name;
}

void ApplyStartProfile(ToolHost& host)
{
    if (!host.settings().StartWithDefaultProfile)
        return;
    host.setCommandChecked(Command::AudioProfiles, true);
    ApplyProfile(host, 0);
}
