#pragma once
// Beside the configuration file, which keeps each profile as levels by strip position, a small file of
// our own records the names of the lines each profile was saved with. On a sound server the lines are
// playing streams whose order changes, so a profile is applied to them by name (tools/logic).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct ProfileLineNames
{
    QString profile;   // the slot's profile string at the save; a record of another string is stale
    QStringList lines; // the names of strips 0 (master) .. SourceCount at the save

    friend bool operator==(const ProfileLineNames&, const ProfileLineNames&) = default;
};

using ProfileLineRecords = std::array<std::optional<ProfileLineNames>, 10>;

inline constexpr char kProfileLineNamesFile[] = "Profiles.names";

// Records of a missing, unreadable or malformed file are empty; a bad slot entry is skipped alone.
ProfileLineRecords LoadProfileLineNames(const QString& path);
// Replaces the file as a whole (UTF-8 JSON); with no record at all the file is removed.
bool SaveProfileLineNames(const QString& path, const ProfileLineRecords& records);
