#pragma once
// The text form of an audio profile: the name, U+2022, then per strip U+00B7, the level as three digits,
// U+00B7 and the mute digit ("Default Profile•·000·0·100·1...").

#include <QString>
#include <vector>

inline constexpr char16_t kProfileBullet = u'\u2022';
inline constexpr char16_t kProfileDot = u'\u00B7';
inline constexpr int kProfileNameMax = 35;  // characters kept by a Save
inline constexpr int kNameBoxKeyLimit = 36; // a key typed into a box this full deletes a character instead

struct ProfileEntry
{
    int level = 0; // readout percent 0..100
    bool muted = false;
};

// The part before the first bullet; a string without a bullet is all name.
QString profileName(const QString& profile);
// The entry of one strip. A missing or non-numeric field reads as 0; levels are held to 0..100; only a
// mute digit "1" means muted. A string without a bullet has no entries.
ProfileEntry profileEntry(const QString& profile, int strip);
QString formatProfile(const QString& name, const std::vector<ProfileEntry>& entries);

QString defaultProfileName(int slot); // "Default Profile", "User Profile 1".."User Profile 9"
// The slot still holds the string it was shipped with (its default name and nineteen "·000·0"): it was
// never saved, so applying it would only silence every line.
bool isNeverSavedProfile(const QString& profile, int slot);

// The characters a name may not hold, because they would break the profile string or its line in the
// configuration file.
bool isForbiddenNameChar(QChar c);
// The name a Save stores: forbidden and control characters dropped, the slot's default name for an empty
// or one-blank text, "_" before a leading digit, at most 35 characters.
QString cleanProfileName(const QString& text, int slot);

enum class NameKey
{
    Accept,
    Refuse,   // discarded, with beep and flash
    Backspace // turned into a Backspace, with beep and flash
};
// The key filter of a name box: code is the typed character, boxLength the characters already in it.
NameKey filterNameKey(char16_t code, int boxLength);

int sliderForLevel(int level); // 65535 - 655 * level
int levelForSlider(int value); // 100 - floor(value / 655)
