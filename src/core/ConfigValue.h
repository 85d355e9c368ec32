#pragma once
// How each kind of value of the configuration file is written and read back. A reader gives the
// value or an error text; an empty value reads as False, 0 or the empty text.

#include <QString>
#include <cstdint>
#include <variant>

namespace ConfigValue {

template <class T> using Parsed = std::variant<T, QString>; // the value, or why it was refused

// "True"/"False" in any case, or a number: 0 is False, anything else True.
Parsed<bool> parseBoolean(const QString& text);
// Decimal numbers with sign and fraction, rounded to the nearest whole number (halves to even).
Parsed<std::int16_t> parseInteger(const QString& text);
Parsed<std::int32_t> parseLong(const QString& text);
Parsed<float> parseSingle(const QString& text);

QString formatBoolean(bool value);
// One space before a number that is not negative, a minus sign otherwise, and one space after.
QString formatInteger(std::int64_t value);
// The fewest digits that read back as the same float, never with an exponent.
QString formatSingle(float value);

} // namespace ConfigValue
