#include "core/ProfileLineNames.h"
#include "core/ConfigLayout.h"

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
