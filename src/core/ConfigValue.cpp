#include "core/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Sign, digits with an optional point and fraction, an optional exponent; nothing else.
bool isDecimalNumber(const QByteArray& s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const qsizetype start = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == s.size();
}

// Locale-independent; the application's locale may use a decimal comma.
std::optional<double> parseNumber(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    const QByteArray s = text.toLatin1();
    if (!isDecimalNumber(s))
        return std::nullopt;
    const char* first = s.constData();
    const char* last = first + s.size();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last)
        return std::nullopt;
    return value;
}

QString notANumber(const QString& text)
{
    return QStringLiteral("\"%1\" is not a number").arg(text);
}

template <class T> ConfigValue::Parsed<T> parseWhole(const QString& text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return notANumber(text);
    const double rounded = std::nearbyint(*number); // the default rounding mode sends halves to even
    if (rounded < std::numeric_limits<T>::min() || rounded > std::numeric_limits<T>::max())
        return QStringLiteral("%1 is out of range %2..%3")
            .arg(text)
            .arg(std::numeric_limits<T>::min())
            .arg(std::numeric_limits<T>::max());
    return static_cast<T>(rounded);
}

} // namespace

namespace ConfigValue {

Parsed<bool> parseBoolean(const QString& text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return QStringLiteral("\"%1\" is neither True, False nor a number").arg(text);
    return *number != 0;
}

Parsed<std::int16_t> parseInteger(const QString& text)
{
    return parseWhole<std::int16_t>(text);
}

Parsed<std::int32_t> parseLong(const QString& text)
{
    return parseWhole<std::int32_t>(text);
}

Parsed<float> parseSingle(const QString& text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return notANumber(text);
    if (std::fabs(*number) > std::numeric_limits<float>::max())
        return QStringLiteral("%1 is out of the single-precision range").arg(text);
    return static_cast<float>(*number);
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString formatInteger(std::int64_t value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) + u' ';
}

QString formatSingle(float value)
{
    if (!std::isfinite(value) || value == 0)
        value = 0; // no window has an infinite size; also keeps "-0" out of the file
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const QString digits =
        ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0");
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + u' ';
}

} // namespace ConfigValue
