#include "core/TextCodec.h"

#include <gtest/gtest.h>

using namespace TextCodec;

TEST(TextCodec, HighBytesDecodeToTheirCodePoints)
{
    const struct
    {
        unsigned char byte;
        char16_t expected;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x95, 0x2022},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB7, 0x00B7}, {0xFF, 0x00FF}, {0x41, u'A'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeWindows1252(QByteArray(1, char(c.byte))), QString(QChar(c.expected))) << int(c.byte);
}

TEST(TextCodec, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = decodeWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const struct
    {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("Profile\u2022\u00B7100\u00B71"), "Profile\x95\xB7"
                                                          "100\xB7"
                                                          "1"},
        {QStringLiteral("\u20AC\u0178"), "\x80\x9F"},
        {QStringLiteral("a\u0100b"), "a?b"},
        {QStringLiteral("\u0080"), "?"}, // a C1 control whose byte 1252 uses for the euro sign
        {QString::fromUtf8("x\xF0\x9F\x8E\xB5y"), "x?y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeWindows1252(c.text), c.expected) << c.text.toStdString();
}

TEST(TextCodec, Utf8WhenValidOtherwise1252)
{
    const struct
    {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"plain", QStringLiteral("plain")},
        {"{Men\xC3\xBC}\xE2\x80\xA2", QStringLiteral("{Men\u00FC}\u2022")},
        {"\xEF\xBB\xBF{A}", QStringLiteral("{A}")},
        {"{Men\xFC}\x95", QStringLiteral("{Men\u00FC}\u2022")},
        {"\xC3", QStringLiteral("\u00C3")},                     // cut-short sequence
        {"\xC0\xAF", QStringLiteral("\u00C0\u00AF")},           // overlong form
        {"\xED\xA0\x80", QStringLiteral("\u00ED\u00A0\u20AC")}, // encoded surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeUtf8OrWindows1252(c.bytes), c.expected) << c.bytes.toHex().toStdString();
}

TEST(TextCodec, The1252FormWheneverEveryCharacterFitsElseUtf8)
{
    const struct
    {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("plain?"), "plain?"},
        {QStringLiteral("Caf\u00E9\u2022\u00B7\u20AC"), "Caf\xE9\x95\xB7\x80"},
        {QStringLiteral("\u0081\u009D"), "\x81\x9D"}, // the undefined bytes come back as themselves
        {QStringLiteral("Caf\u00E9\u2022\u0100"), "Caf\xC3\xA9\xE2\x80\xA2\xC4\x80"},
        {QStringLiteral("\u0080"), "\xC2\x80"},
        {QString::fromUtf8("\xF0\x9F\x8E\xB5"), "\xF0\x9F\x8E\xB5"},
        {QStringLiteral("\u00FC"), "\xFC"}, // one character beyond ASCII that 1252 holds stays 1252
        {QStringLiteral("Gr\u00FC\u00DFe \u00C0 \u2122"), "Gr\xFC\xDF"
                                                          "e \xC0 \x99"},
        // 1252 bytes that are valid UTF-8 as well would read back as other characters
        {QStringLiteral("\u00CD\u2026"), "\xC3\x8D\xE2\x80\xA6"},
        {QStringLiteral("\u00C3\u00A9"), "\xC3\x83\xC2\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeWindows1252OrUtf8(c.text), c.expected) << c.text.toStdString();
        EXPECT_EQ(decodeUtf8OrWindows1252(c.expected), c.text) << c.text.toStdString();
    }
}
