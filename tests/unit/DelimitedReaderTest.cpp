#include "core/DelimitedReader.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList valuesOf(const QString& text)
{
    DelimitedReader reader(text);
    QStringList values;
    while (auto v = reader.next())
        values << v->text;
    return values;
}

} // namespace

TEST(DelimitedReader, SplitsIntoValues)
{
    const struct
    {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"  a b \t\r\n", {"a b"}},
        {"\r\n\r\nx\r\n", {"", "", "x"}},
        {"   \r\n", {""}},
        {"a,b\r\nc", {"a", "b", "c"}},
        {"a,\r\nc", {"a", "", "c"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"\"x, y\" junk,w", {"x, y", "w"}},
        {"  \" x \"  ", {" x "}},
        {"\"\"", {""}},
        {"\"open\r\nnext", {"open", "next"}},
        {"a\"b,c\"", {"a\"b", "c\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valuesOf(QString::fromLatin1(c.text)), c.expected)
            << QByteArray(c.text).toHex().toStdString();
}

TEST(DelimitedReader, ReportsTheLineEachValueStartsOnAndWhetherItWasQuoted)
{
    DelimitedReader reader(QStringLiteral("a,\"b\"\r\n\r\nc\n"));
    std::vector<std::pair<int, bool>> seen;
    while (auto v = reader.next())
        seen.emplace_back(v->line, v->quoted);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}, {2, false}, {3, false}}));
    EXPECT_EQ(reader.line(), 4);
}
