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

namespace ProfileLineLimits {
inline constexpr qint64 kMaxFileBytes = 1 << 20; // the reader's bound, which the writer keeps below
inline constexpr qsizetype kMaxLines = 32;       // names kept of a slot; a profile has 19 strips
inline constexpr qsizetype kMaxNameChars = 300;  // characters kept of a name
} // namespace ProfileLineLimits

// Records of a missing, unreadable, oversized or malformed file are empty; a bad slot entry (a slot
// number that is not one of the ten) is skipped alone.
ProfileLineRecords LoadProfileLineNames(const QString& path);
// The same reading over the file's bytes.
ProfileLineRecords ReadProfileLineNames(const QByteArray& bytes);
// Replaces the file as a whole (UTF-8 JSON, within kMaxFileBytes); with no record at all the file is
// removed, but only when it could be read: a file that cannot be read, or anything else at the path,
// is left as it is (and that counts as done). A file there that cannot be understood (larger than the
// bound, or not the JSON written here) is neither replaced nor removed: the save fails and keptBecause
// gets why.
bool SaveProfileLineNames(const QString& path, const ProfileLineRecords& records,
                          QString* keptBecause = nullptr);
// Why bytes are no file of profile names that a save may replace (what it cannot understand); empty
// when they are one. What FormatProfileLineNames writes always is.
QString ProblemOfProfileLineNames(const QByteArray& bytes);
// Why the save leaves the file as it is; empty when it may replace it (nothing there included).
QString WhyProfileLineNamesAreKept(const QString& path);
// The bytes SaveProfileLineNames writes; empty with no record.
QByteArray FormatProfileLineNames(const ProfileLineRecords& records);
