#include "extras/LanguageFile.h"

#include "core/DelimitedReader.h"
#include "core/SafeFileRead.h"
#include "core/TextCodec.h"

#include <algorithm>

std::optional<QString> LanguageTexts::caption(int entry) const
{
    const int k = entry - LanguageTable::kFirstEntry;
    if (k < 0 || k >= static_cast<int>(captions.size()))
        return std::nullopt;
    return captions[k];
}

std::vector<std::pair<TextTarget, QString>> LanguageTexts::assignments() const
{
    std::vector<std::pair<TextTarget, QString>> all;
    for (int k = 0; k < static_cast<int>(captions.size()); ++k) {
        for (const TextTarget& target : LanguageTable::targets(LanguageTable::kFirstEntry + k))
            all.emplace_back(target, captions[k]);
    }
    return all;
}

std::optional<QString> ExtractCaption(const QString& entry)
{
    const qsizetype open = entry.indexOf(u'{');
    const qsizetype start = open < 0 ? 0 : open + 1;
    const qsizetype end = entry.indexOf(u'}');
    if (end < start)
        return std::nullopt;
    qsizetype length = std::min(end - start, LanguageLimits::kMaxCaptionChars);
    if (length < end - start && entry.at(start + length - 1).isHighSurrogate())
        --length; // never half a character
    QString caption = entry.mid(start, length);
    const qsizetype at = caption.indexOf(u'@');
    if (at >= 0)
        caption[at] = u'&';
    return caption;
}

LanguageTexts ReadLanguageText(const QString& text)
{
    LanguageTexts result;
    // The same delimited reading as the configuration file: quotes, commas, blanks, empty entries.
    DelimitedReader reader(text);
    for (int entry = 1; entry < LanguageTable::kFirstEntry; ++entry) {
        if (!reader.next())
            return result;
    }
    for (int entry = LanguageTable::kFirstEntry; entry <= LanguageTable::kLastEntry; ++entry) {
        const std::optional<DelimitedReader::Value> raw = reader.next();
        if (!raw)
            break;
        std::optional<QString> caption = ExtractCaption(raw->text);
        if (!caption)
            break;
        result.captions.push_back(std::move(*caption));
    }
    return result;
}

LanguageTexts ReadLanguageBytes(const QByteArray& bytes)
{
    return ReadLanguageText(TextCodec::decodeUtf8OrWindows1252(bytes));
}

LanguageTexts LoadLanguageFile(const QString& path)
{
    SafeFileRead::Result file = SafeFileRead::read(path, LanguageLimits::kMaxFileBytes);
    switch (file.status) {
    case SafeFileRead::Status::Read:
        break;
    case SafeFileRead::Status::TooLarge: {
        // An entry never spans lines, so the cut line is the only one lost.
        const qsizetype lastBreak = std::max(file.bytes.lastIndexOf('\n'), file.bytes.lastIndexOf('\r'));
        file.bytes.truncate(lastBreak + 1);
        break;
    }
    case SafeFileRead::Status::Missing:
    case SafeFileRead::Status::NotRegular:
        return {};
    }
    return ReadLanguageBytes(file.bytes);
}

namespace {
// Tool-tip words whose entry also captions a menu item, which wants an access key (entries 34, 35).
bool isTipOfAMenuEntry(UiTextField field)
{
    return field == &UiTexts::AdvancedControlText || field == &UiTexts::MuteText;
}
} // namespace

void ApplyToUiTexts(const LanguageTexts& texts, UiTexts& ui)
{
    for (const auto& [target, text] : texts.assignments()) {
        if (const auto* field = std::get_if<UiTextField>(&target))
            ui.** field = isTipOfAMenuEntry(*field) ? withoutAccessKeys(text) : text;
    }
}

QString withoutAccessKeys(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i; // "&x" shows x, "&&" shows one "&"
        plain += caption[i];
    }
    return plain;
}
