#include "core/ProfileLineNames.h"
#include "core/ConfigLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Ten slots, 0 to 9: any other number, or one that is no whole number, names no slot.
TEST(ProfileLineNames, ASlotNumberThatIsNotOneOfTheTenIsIgnored)
{
    const struct
    {
        const char* slot;
        int kept; // the slot it fills, -1 when none
    } rows[] = {
        {"0", 0},     {"9", 9},   {"10", -1},  {"11", -1},    {"2147483647", -1}, {"4294967305", -1},
        {"1e12", -1}, {"-1", -1}, {"2.5", -1}, {"\"3\"", -1}, {"null", -1},       {"true", -1},
    };
    for (const auto& r : rows) {
        const QByteArray json =
            QByteArray(R"({"slots":[{"slot":)") + r.slot + R"(,"profile":"P","lines":["Master"]}]})";
        const ProfileLineRecords records = ReadProfileLineNames(json);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(records[static_cast<std::size_t>(k)].has_value(), k == r.kept)
                << r.slot << " slot " << k;
    }
}

// Names come from the sound server; however many and long, the file stays one the next start reads.
TEST(ProfileLineNames, TheWriterStaysWithinTheReadersBound)
{
    ProfileLineRecords records;
    const QString control = QString(5000, QChar(0x1F)); // each written as "\u001f", 6 bytes
    for (auto& record : records) {
        record = ProfileLineNames{QString(5000, QChar(0x1F)), {}};
        for (int i = 0; i < 1000; ++i)
            record->lines << control;
    }
    const QByteArray bytes = FormatProfileLineNames(records);
    EXPECT_LE(bytes.size(), ProfileLineLimits::kMaxFileBytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kProfileLineNamesFile));
    ASSERT_TRUE(SaveProfileLineNames(path, records));
    const ProfileLineRecords back = LoadProfileLineNames(path);
    for (const auto& record : back) {
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->lines.size(), ProfileLineLimits::kMaxLines);
        EXPECT_EQ(record->lines.front(), control.left(ProfileLineLimits::kMaxNameChars));
        EXPECT_EQ(record->profile.size(), ConfigLayout::kMaxTextChars) << "cut as Sonabar.ini cuts it";
    }
}

// A typo in a file the user edited: the file is theirs to mend, so no save replaces or removes it.
TEST(ProfileLineNames, AFileThatCannotBeUnderstoodIsLeftAsItIsBySaves)
{
    const QByteArray record = R"({"slot":1,"profile":"P","lines":["Master"]})";
    const struct
    {
        QByteArray bytes;
        bool kept;
    } rows[] = {
        {R"({"slots":[)" + record + "]}", false}, {"", false},        {"{}", false},
        {R"({"slots":[)" + record + ",]}", true}, // a trailing comma
        {R"({"slots":[)" + record, true},         {"not json", true}, {"[" + record + "]", true},
        {R"({"slots":{"slot":1}})", true},
    };
    ProfileLineRecords records;
    records[4] = ProfileLineNames{QStringLiteral("Four"), {QStringLiteral("Master")}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kProfileLineNamesFile));
    for (const auto& row : rows) {
        for (const ProfileLineRecords& saved : {records, ProfileLineRecords{}}) {
            SCOPED_TRACE(row.bytes.toStdString() + (saved[4] ? " saving a record" : " saving none"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.bytes);
            file.close();
            QString why;
            EXPECT_EQ(SaveProfileLineNames(path, saved, &why), !row.kept);
            EXPECT_EQ(why.isEmpty(), !row.kept) << why.toStdString();
            if (row.kept) {
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), row.bytes);
            } else {
                EXPECT_EQ(LoadProfileLineNames(path), saved);
            }
        }
    }
}
