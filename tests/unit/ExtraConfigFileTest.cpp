#include "core/ExtraConfigFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ExtraConfigFile, EverySettingComesBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not yet/Sonabar.conf"));
    for (int bits = 0; bits < 8; ++bits) {
        const ExtraSettings saved{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        ASSERT_TRUE(SaveExtraSettings(path, saved)) << "the folder is created";
        ExtraSettings read{!saved.MediaKeys, !saved.ShowLevelChanges, !saved.ApplicationIcons};
        LoadExtraSettings(path, read);
        EXPECT_EQ(read, saved) << bits;
    }
}

TEST(ExtraConfigFile, MissingOrOddValuesKeepTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sonabar.conf"));
    ExtraSettings none;
    LoadExtraSettings(path, none);
    EXPECT_EQ(none, ExtraSettings{}) << "no file";

    write(path, "[General]\nMediaKeys=yes please\nShowLevelChanges=0\nApplicationIcons=\n");
    ExtraSettings read;
    LoadExtraSettings(path, read);
    EXPECT_TRUE(read.MediaKeys) << "not a Boolean";
    EXPECT_FALSE(read.ShowLevelChanges);
    EXPECT_TRUE(read.ApplicationIcons) << "empty";
}

TEST(ExtraConfigFile, SettingsOfALaterVersionStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sonabar.conf"));
    write(path, "[General]\nMediaKeys=true\nSomethingNew=42\n\n[Later]\nColour=blue\n");
    ASSERT_TRUE(SaveExtraSettings(path, {false, true, true}));
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.contains("SomethingNew=42")) << text.constData();
    EXPECT_TRUE(text.contains("Colour=blue")) << text.constData();
    EXPECT_TRUE(text.contains("MediaKeys=false")) << text.constData();
}

TEST(ExtraConfigFile, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    write(blocker, "a file where the folder would be");
    EXPECT_FALSE(SaveExtraSettings(blocker + QStringLiteral("/Sonabar.conf"), ExtraSettings{}));
}

// What the save would write back of such a file is less than it holds: the file stays as it is.
TEST(ExtraConfigFile, AFileThatCannotBeUnderstoodIsLeftAsItIs)
{
    const QByteArray settings = "[General]\nMediaKeys=true\n";
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool kept;
    } rows[] = {
        {"its own", settings, false},
        {"exactly at the bound",
         settings + QByteArray(ExtraConfigLimits::kMaxFileBytes - settings.size(), ';'), false},
        {"beyond the bound", settings + QByteArray(ExtraConfigLimits::kMaxFileBytes, ';'), true},
        {"a Latin-1 comment", settings + "; caf\xE9\n", true},
        {"binary", QByteArray("\x89PNG\r\n\x1A\n\xFF\xFE", 10), true},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sonabar.conf"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        write(path, row.bytes);
        QString why;
        EXPECT_EQ(SaveExtraSettings(path, {false, true, true}, &why), !row.kept);
        EXPECT_EQ(why.isEmpty(), !row.kept) << why.toStdString();
        EXPECT_EQ(readAll(path) == row.bytes, row.kept);
    }
}
