#include "core/TextCodec.h"

#include <QStringDecoder>
#include <array>

namespace {

// Code points of the bytes 0x80..0x9F; the undefined bytes map to their own C1 control.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace TextCodec {

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text += QChar(u >= 0x80 && u <= 0x9F ? kHighControls[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += '?';
            continue;
        }
        bytes += encodeOne(c.unicode());
    }
    return bytes;
}

bool fitsWindows1252(const QString& text)
{
    for (QChar c : text) {
        if (c.isSurrogate() || (encodeOne(c.unicode()) == '?' && c != u'?'))
            return false;
    }
    return true;
}

QByteArray encodeWindows1252OrUtf8(const QString& text)
{
    if (!fitsWindows1252(text))
        return text.toUtf8();
    QByteArray bytes = encodeWindows1252(text);
    // Some 1252 texts happen to be valid UTF-8 too ("\u00CD\u2026" is CD 85, U+0345), and a reader
    // would take them as UTF-8; those are written in UTF-8, which reads back as it was.
    if (decodeUtf8OrWindows1252(bytes) != text)
        return text.toUtf8();
    return bytes;
}

QString leftWhole(const QString& text, qsizetype n)
{
    if (n >= text.size())
        return text;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QString decodeUtf8OrWindows1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

} // namespace TextCodec
