#include "core/ExtraConfigFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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
};

// QVariant would take any word but "false" and "0" as true; a word we did not write is no setting.
std::optional<bool> parseBoolean(const QVariant& value)
{
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace

void LoadExtraSettings(const QString& path, ExtraSettings& extras)
{
    if (!QFileInfo::exists(path))
        return;
    const QSettings file(path, QSettings::IniFormat);
    for (const Entry& e : kEntries) {
        if (const auto value = parseBoolean(file.value(QLatin1String(e.key))))
            extras.*e.field = *value;
    }
}

bool SaveExtraSettings(const QString& path, const ExtraSettings& extras)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings file(path, QSettings::IniFormat);
    // Through a temporary file renamed over the old one, never written in place.
    file.setAtomicSyncRequired(true);
    for (const Entry& e : kEntries)
        file.setValue(QLatin1String(e.key), extras.*e.field);
    file.sync();
    return file.status() == QSettings::NoError;
}
