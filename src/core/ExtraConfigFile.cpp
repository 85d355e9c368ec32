#include "core/ExtraConfigFile.h"

#include "core/AtomicWrite.h"
#include "core/IniText.h"
#include "core/SafeFileRead.h"

#include <QUtf8StringView>
#include <optional>

namespace {

struct Entry
{
    const char* key;
    bool ExtraSettings::*field;
};

constexpr Entry kEntries[] = {
    {"MediaKeys", &ExtraSettings::MediaKeys},
    {"ShowLevelChanges", &ExtraSettings::ShowLevelChanges},
    {"ApplicationIcons", &ExtraSettings::ApplicationIcons},
    {"ReverseTrayWheel", &ExtraSettings::ReverseTrayWheel},
    {"InputStrip", &ExtraSettings::InputStrip},
};

const QString kSection = QStringLiteral("General");

// Any word but "false" and "0" would be true to QVariant; a word we did not write is no setting.
std::optional<bool> parseBoolean(const QString& value)
{
    const QString text = value.trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace

void ReadExtraSettings(const QByteArray& bytes, ExtraSettings& extras)
{
    const IniText text(bytes);
    for (const Entry& e : kEntries) {
        if (const auto value = text.value(kSection, QLatin1String(e.key)))
            if (const auto on = parseBoolean(*value))
                extras.*e.field = *on;
    }
}

void LoadExtraSettings(const QString& path, ExtraSettings& extras)
{
    const SafeFileRead::Result file = SafeFileRead::read(path, ExtraConfigLimits::kMaxFileBytes);
    if (file.status == SafeFileRead::Status::Read)
        ReadExtraSettings(file.bytes, extras);
}

QByteArray FormatExtraSettings(const QByteArray& old, const ExtraSettings& extras)
{
    IniText text(old);
    for (const Entry& e : kEntries)
        text.setValue(kSection, QLatin1String(e.key),
                      extras.*e.field ? QStringLiteral("true") : QStringLiteral("false"));
    return text.toBytes(ExtraConfigLimits::kMaxFileBytes);
}

QString ProblemOfExtraSettings(const QByteArray& bytes)
{
    if (!QUtf8StringView(bytes).isValidUtf8())
        return QStringLiteral("it is not UTF-8 text");
    return {};
}

bool SaveExtraSettings(const QString& path, const ExtraSettings& extras, QString* keptBecause)
{
    // Only what a readable file of ours holds is kept; anything else at the path is not settings.
    const SafeFileRead::Result file = SafeFileRead::read(path, ExtraConfigLimits::kMaxFileBytes);
    // Its lines are kept as text, which a file that is none would lose.
    QString why;
    if (file.status == SafeFileRead::Status::TooLarge)
        why = QStringLiteral("it is larger than %1 bytes").arg(ExtraConfigLimits::kMaxFileBytes);
    else if (file.status == SafeFileRead::Status::Read)
        why = ProblemOfExtraSettings(file.bytes);
    if (!why.isEmpty()) {
        if (keptBecause)
            *keptBecause = why;
        return false;
    }
    const QByteArray old = file.status == SafeFileRead::Status::Read ? file.bytes : QByteArray();
    return writeFileAtomically(path, FormatExtraSettings(old, extras), ExtraConfigLimits::kMaxFileBytes);
}
