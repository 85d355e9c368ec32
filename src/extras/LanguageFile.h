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
// "@" turned into "&", the menus' access-key mark. Nothing when there is no "}" or it comes before the "{".
std::optional<QString> ExtractCaption(const QString& entry);

LanguageTexts ReadLanguageText(const QString& text);
// Nothing is read when the file cannot be opened.
LanguageTexts LoadLanguageFile(const QString& path);

// Sets the UiTexts among the assignments. A tool-tip word that shares its entry with a menu item loses
// the access-key mark the item needs ("&Stumm" for the menu, "Stumm" for the readout's tip).
void ApplyToUiTexts(const LanguageTexts& texts, UiTexts& ui);
QString withoutAccessKeys(const QString& caption);
