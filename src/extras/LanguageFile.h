#pragma once
// The optional caption translation file, Language.txt, read once at the first activation. The caller
// applies the result, appends the version to the About item and the device name to the Device item
// afterwards, reapplies the tool-tips when they are on and sounds the beep.

#include "extras/LanguageTable.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct UiTexts;

namespace LanguageLimits {
// A whole translation takes a few kilobytes; past this the file is read up to its last whole line.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
// Longer captions would stretch a menu over the screen; they are cut here.
constexpr qsizetype kMaxCaptionChars = 256;
} // namespace LanguageLimits

struct LanguageTexts
{
    // captions[k] is the caption of entry LanguageTable::kFirstEntry + k; the reading stops at the first
    // entry that is missing or has no caption, so what was read before it stays in effect.
    std::vector<QString> captions;

    bool complete() const { return captions.size() == LanguageTable::kCaptionCount; }
    std::optional<QString> caption(int entry) const;

    // Every target with its new text, entry after entry, each entry's targets in their order.
    std::vector<std::pair<TextTarget, QString>> assignments() const;
};

// The text between the first "{" and the first "}" (from the start when there is no "{"), with its first
// "@" turned into "&", the menus' access-key mark, and at most LanguageLimits::kMaxCaptionChars long.
// Nothing when there is no "}" or it comes before the "{".
std::optional<QString> ExtractCaption(const QString& entry);

LanguageTexts ReadLanguageText(const QString& text);
// The file's bytes, as UTF-8 when they are valid UTF-8, else as Windows-1252.
LanguageTexts ReadLanguageBytes(const QByteArray& bytes);
// Nothing is read when the file cannot be opened or is not a regular file. Of a file larger than
// LanguageLimits::kMaxFileBytes, the whole lines within the bound are read, so the entry that crosses
// it ends the reading as a bad entry does.
LanguageTexts LoadLanguageFile(const QString& path);

// Sets the UiTexts among the assignments. A tool-tip word that shares its entry with a menu item loses
// the access-key mark the item needs ("&Stumm" for the menu, "Stumm" for the readout's tip).
void ApplyToUiTexts(const LanguageTexts& texts, UiTexts& ui);
QString withoutAccessKeys(const QString& caption);
