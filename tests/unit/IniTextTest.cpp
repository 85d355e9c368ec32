#include "core/IniText.h"
#include "core/ExtraConfigFile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Files written by earlier versions, through QSettings, read as they did.
TEST(IniText, AFileThatQSettingsWroteReadsTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sonabar.conf"));
    {
        QSettings old(path, QSettings::IniFormat);
        old.setValue(QStringLiteral("MediaKeys"), false);
        old.setValue(QStringLiteral("ShowLevelChanges"), true);
        old.setValue(QStringLiteral("ApplicationIcons"), false);
        old.setValue(QStringLiteral("Later/Colour"), QStringLiteral("blue"));
    }
    ExtraSettings read;
    LoadExtraSettings(path, read);
    EXPECT_EQ(read, (ExtraSettings{false, true, false}));
}

TEST(IniText, ValuesAreFoundInTheirSectionOnly)
{
    const IniText text(
        "top=1\n[General]\n  MediaKeys = \"true\"  \n; MediaKeys=false\n[Later]\nMediaKeys=false\n");
    EXPECT_EQ(text.value("General", "MediaKeys"), "true");
    EXPECT_EQ(text.value("Later", "MediaKeys"), "false");
    EXPECT_EQ(text.value("General", "top"), std::nullopt) << "a header of its own comes first";
    EXPECT_EQ(IniText("top=1\n[Later]\n").value("General", "top"), "1") << "without one, the lines before";
    EXPECT_EQ(text.value("Missing", "MediaKeys"), std::nullopt);
}

TEST(IniText, SettingAValueLeavesEveryOtherLineAsItWas)
{
    const struct
    {
        const char* label;
        QByteArray before;
        QByteArray after;
    } rows[] = {
        {"empty", "", "[General]\nMediaKeys=false\n"},
        {"replaced in place", "[General]\nA=1\nMediaKeys=true\nB=2\n",
         "[General]\nA=1\nMediaKeys=false\nB=2\n"},
        {"added after the section's last key", "[General]\nA=1\n\n[Later]\nC=3\n",
         "[General]\nA=1\nMediaKeys=false\n\n[Later]\nC=3\n"},
        {"a section of its own before the others", "; note\n[Later]\nC=3\n",
         "[General]\nMediaKeys=false\n; note\n[Later]\nC=3\n"},
        {"CR LF lines", "[General]\r\nMediaKeys=true\r\n", "[General]\nMediaKeys=false\n"},
        {"more than one CR before the LF", "[General]\nA=1\r\r\n\r\n", "[General]\nA=1\nMediaKeys=false\n\n"},
    };
    for (const auto& r : rows) {
        IniText text(r.before);
        text.setValue("General", "MediaKeys", "false");
        EXPECT_EQ(text.toBytes(1024), r.after) << r.label;
    }
}

// Keys of a later version are kept as long as they fit; the settings of this one always are.
TEST(IniText, ALongFileLosesItsForeignLinesFromTheEndNotItsSettings)
{
    QByteArray big = "[General]" + QByteArray(500, ' ') + "\nA=1\n[Later]\n";
    for (int i = 0; i < 100; ++i)
        big += "Key" + QByteArray::number(i) + "=" + QByteArray(20, 'v') + "\n";
    IniText text(big);
    text.setValue("General", "MediaKeys", "false");
    const QByteArray bytes = text.toBytes(400);
    EXPECT_LE(bytes.size(), 400);
    EXPECT_TRUE(bytes.startsWith("[General]\nA=1\nMediaKeys=false\n[Later]\nKey0=")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("Key99"));
    EXPECT_EQ(IniText(bytes).value("General", "MediaKeys"), "false");

    ExtraSettings back;
    const QByteArray saved = FormatExtraSettings(big.repeated(200), {false, false, false});
    EXPECT_LE(saved.size(), ExtraConfigLimits::kMaxFileBytes);
    ReadExtraSettings(saved, back);
    EXPECT_EQ(back, (ExtraSettings{false, false, false}));
}
