#include "core/ConfigFile.h"

#include "core/AtomicWrite.h"
#include "core/ConfigLayout.h"
#include "core/ConfigValue.h"
#include "core/DelimitedReader.h"
#include "core/SafeFileRead.h"
#include "core/TextCodec.h"

#include <type_traits>

namespace {

template <class T> ConfigValue::Parsed<T> parseAs(const QString& text)
{
    if constexpr (std::is_same_v<T, bool>)
        return ConfigValue::parseBoolean(text);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return ConfigValue::parseInteger(text);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return ConfigValue::parseLong(text);
    else
        return ConfigValue::parseSingle(text);
}

// A comma ends an unquoted value. A text holds one only when it was read from a quoted value, which
// cannot hold a quote, so the quotes give it back whole; any other text is written as it is.
QString quotedWhenNeeded(const QString& text)
{
    if (!text.contains(u',') || text.contains(u'"'))
        return text;
    return u'"' + text + u'"';
}

template <class T> QString format(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return ConfigValue::formatBoolean(value);
    else if constexpr (std::is_same_v<T, float>)
        return ConfigValue::formatSingle(value);
    else if constexpr (std::is_integral_v<T>)
        return ConfigValue::formatInteger(value);
    else
        return quotedWhenNeeded(TextCodec::leftWhole(value, ConfigLayout::kMaxTextChars));
}

void stop(ConfigLoadResult& result, int line, const QString& why)
{
    result.errorLine = line;
    result.error = QStringLiteral("line %1: %2").arg(line).arg(why);
}

} // namespace

bool FileExists(const QString& path)
{
    return SafeFileRead::canOpen(path);
}

ConfigLoadResult LoadConfiguration(const QString& path, Settings& settings, WindowTwips& window)
{
    const SafeFileRead::Result file = SafeFileRead::read(path, ConfigLayout::kMaxFileBytes);
    ConfigLoadResult result;
    switch (file.status) {
    case SafeFileRead::Status::Read:
        return ReadConfiguration(file.bytes, settings, window);
    case SafeFileRead::Status::Missing:
        stop(result, 0, QStringLiteral("there is no file that can be read"));
        break;
    case SafeFileRead::Status::NotRegular:
        stop(result, 0, QStringLiteral("not a regular file"));
        break;
    case SafeFileRead::Status::TooLarge:
        stop(result, 0, QStringLiteral("larger than %1 bytes").arg(ConfigLayout::kMaxFileBytes));
        break;
    }
    return result;
}

ConfigLoadResult ReadConfiguration(const QByteArray& bytes, Settings& settings, WindowTwips& window)
{
    ConfigLoadResult result;
    DelimitedReader reader(TextCodec::decodeUtf8OrWindows1252(bytes));
    if (!reader.next()) {
        stop(result, reader.line(), QStringLiteral("the file is empty"));
        return result;
    }
    result.linesApplied = 1;
    ConfigLayout::forEachLine(settings, window, [&](int line, const char* name, auto& field) {
        const std::optional<DelimitedReader::Value> value = reader.next();
        if (!value) {
            stop(result, reader.line(),
                 QStringLiteral("the file ends before %1 (setting %2 of %3)")
                     .arg(QLatin1String(name))
                     .arg(line)
                     .arg(ConfigLayout::kLines));
            return false;
        }
        using T = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<T, QString>) {
            field = value->text;
        } else {
            const ConfigValue::Parsed<T> parsed = parseAs<T>(value->text);
            if (const QString* why = std::get_if<QString>(&parsed)) {
                stop(result, value->line, QStringLiteral("%1: %2").arg(QLatin1String(name), *why));
                return false;
            }
            field = std::get<T>(parsed);
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (&field == &settings.SingleSliderMode)
                result.SingleSliderAtStart = field;
        }
        result.linesApplied = line;
        return true;
    });
    return result;
}

bool SaveConfiguration(const QString& path, const Settings& settings, const WindowTwips& window)
{
    return writeFileAtomically(path, FormatConfiguration(settings, window), ConfigLayout::kMaxFileBytes);
}

QByteArray FormatConfiguration(const Settings& settings, const WindowTwips& window)
{
    QString text = QLatin1String(ConfigLayout::kHeader) + QLatin1String("\r\n");
    ConfigLayout::forEachLine(settings, window, [&](int, const char*, const auto& field) {
        text += format(field) + QLatin1String("\r\n");
        return true;
    });
    return TextCodec::encodeWindows1252OrUtf8(text);
}
