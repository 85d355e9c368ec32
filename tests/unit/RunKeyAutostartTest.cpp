// Windows' autostart entry: the Sonabar value under the user's Run key, checked in the registry the
// program really writes (under Wine, the private prefix's) and read back by reg.exe as well.
#include "app/AutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
namespace {

class RunKeyAutostart : public ::testing::Test
{
protected:
    // A key of each test's own: the tests run at once in one prefix, and one's clean-up would remove
    // what another is checking.
    void SetUp() override
    {
        m_ownKey = QStringLiteral("SonabarTests\\") +
                   QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_testKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\") + m_ownKey + QStringLiteral("\\Run");
    }
    void TearDown() override
    {
        QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat).remove(m_ownKey);
    }
    static QVariant valueOf(const QString& key, const QString& name)
    {
        return QSettings(key, QSettings::NativeFormat).value(name);
    }

    QString m_ownKey;
    QString m_testKey;
};

} // namespace

TEST_F(RunKeyAutostart, WritesOnlyItsValueAndRemovesOnlyIt)
{
    QSettings(m_testKey, QSettings::NativeFormat)
        .setValue(QStringLiteral("Other"), QStringLiteral("other.exe"));
    const AutostartEntry entry(m_testKey + QStringLiteral("\\Sonabar"),
                               QStringLiteral("C:/Program Files/Sonabar/sonabar.exe"));
    EXPECT_FALSE(entry.exists());
    EXPECT_EQ(entry.remove(), QString()) << "nothing to remove is no failure";

    EXPECT_EQ(entry.write(), QString());
    EXPECT_TRUE(entry.exists());
    EXPECT_EQ(valueOf(m_testKey, QStringLiteral("Sonabar")).toString(),
              QStringLiteral("\"C:\\Program Files\\Sonabar\\sonabar.exe\""));
    EXPECT_EQ(entry.write(), QString()) << "writing again replaces the value";

    EXPECT_EQ(entry.remove(), QString());
    EXPECT_FALSE(entry.exists());
    EXPECT_FALSE(valueOf(m_testKey, QStringLiteral("Sonabar")).isValid());
    EXPECT_EQ(valueOf(m_testKey, QStringLiteral("Other")).toString(), QStringLiteral("other.exe"));
}

TEST_F(RunKeyAutostart, APathThatNoCommandLineCanHoldIsRefused)
{
    for (const char* program : {"C:/a\"b/sonabar.exe", "C:/new\nline/sonabar.exe"}) {
        const AutostartEntry entry(m_testKey + QStringLiteral("\\Sonabar"), QString::fromUtf8(program));
        EXPECT_EQ(AutostartEntry::text(entry.programFile()), QString()) << program;
        EXPECT_FALSE(entry.write().isEmpty()) << program;
        EXPECT_FALSE(entry.exists()) << program;
    }
}

TEST_F(RunKeyAutostart, ThisUsersEntryIsTheRunKeysValueAndStartsThisProgram)
{
    const AutostartEntry entry = AutostartEntry::forThisUser();
    const QString runKey =
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    EXPECT_EQ(entry.path(), runKey + QStringLiteral("\\Sonabar"));
    EXPECT_EQ(entry.programFile(), QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));

    ASSERT_EQ(entry.write(), QString());
    QProcess reg;
    reg.start(QStringLiteral("reg.exe"),
              {QStringLiteral("query"), runKey, QStringLiteral("/v"), QStringLiteral("Sonabar")});
    ASSERT_TRUE(reg.waitForFinished(30000));
    const QString listed = QString::fromLocal8Bit(reg.readAllStandardOutput());
    EXPECT_TRUE(listed.contains(QStringLiteral("REG_SZ"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(AutostartEntry::text(entry.programFile()))) << listed.toStdString();
    EXPECT_EQ(entry.remove(), QString());
    EXPECT_FALSE(valueOf(runKey, QStringLiteral("Sonabar")).isValid());
}
#endif
