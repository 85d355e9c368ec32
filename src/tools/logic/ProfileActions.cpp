#include "tools/logic/ProfileActions.h"

#include "core/Settings.h"
#include "tools/logic/ProfileString.h"
#include "tools/ToolHost.h"

#include <algorithm>

namespace {
constexpr int kLastStrip = 18;

int lastStrip(const ToolHost& host)
{
    return std::min(host.sourceCount() + 2, kLastStrip);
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
    for (int i = 0; i <= lastStrip(host); ++i) {
        const ProfileEntry entry = profileEntry(profile, i);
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
    host.settings().ProfileSlots[slot] = formatProfile(name, entries);
    return name;
}

void ApplyStartProfile(ToolHost& host)
{
    if (!host.settings().StartWithDefaultProfile)
        return;
    host.setCommandChecked(Command::AudioProfiles, true);
    ApplyProfile(host, 0);
}
