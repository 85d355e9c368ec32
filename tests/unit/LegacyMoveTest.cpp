#include "core/LegacyMove.h"
#include "core/ConfigFile.h"
#include "core/ConfigLayout.h"
#include "core/ResetConfiguration.h"

#ifndef Q_OS_WIN
#include "DeviceNode.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class LegacyMoveTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString legacy = dir.filePath("home/sonabar.ini");
    QString config = dir.filePath("data/Sonabar.ini");

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void saveWith(const QString& path, std::int16_t selected)
    {
        Settings s;
        s.SelectedSlider = selected;
        ASSERT_TRUE(SaveConfiguration(path, s, WindowTwips{}));
    }
};

} // namespace

TEST_F(LegacyMoveTest, LegacyAloneIsMovedAndItsValuesAreInEffect)
{
    saveWith(legacy, 5);
    const QByteArray original = bytesOf(legacy);
    EXPECT_EQ(moveLegacyConfiguration(legacy, config), LegacyMoveResult::Moved);
    EXPECT_FALSE(QFileInfo::exists(legacy));
    EXPECT_EQ(bytesOf(config), original);

    Settings s;
    WindowTwips w;
    EXPECT_TRUE(LoadConfiguration(config, s, w).complete());
    EXPECT_EQ(s.SelectedSlider, 5);
}

TEST_F(LegacyMoveTest, AnythingAtTheNewPlaceLeavesBothAlone)
{
    saveWith(legacy, 5);
    saveWith(config, 9);
    const QByteArray legacyBytes = bytesOf(legacy);
    const QByteArray configBytes = bytesOf(config);
    EXPECT_EQ(moveLegacyConfiguration(legacy, config), LegacyMoveResult::ConfigAlreadyThere);
    EXPECT_EQ(bytesOf(legacy), legacyBytes);
    EXPECT_EQ(bytesOf(config), configBytes);

    const QString folderInTheWay = dir.filePath("other/Sonabar.ini");
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    EXPECT_EQ(moveLegacyConfiguration(legacy, folderInTheWay), LegacyMoveResult::ConfigAlreadyThere);
    EXPECT_EQ(bytesOf(legacy), legacyBytes);
}

TEST_F(LegacyMoveTest, NoLegacyFileDoesNothing)
{
    EXPECT_EQ(moveLegacyConfiguration(legacy, config), LegacyMoveResult::NoLegacyFile);
    EXPECT_FALSE(QFileInfo::exists(config));
}

TEST_F(LegacyMoveTest, FailedCopyKeepsTheLegacyFile)
{
    saveWith(legacy, 5);
    const QByteArray original = bytesOf(legacy);
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(moveLegacyConfiguration(legacy, dir.filePath("blocker/Sonabar.ini")),
              LegacyMoveResult::CopyFailed);
    EXPECT_EQ(bytesOf(legacy), original);
}

#ifndef Q_OS_WIN
namespace {

// A folder of the test's own that refuses every deletion: one without write permission for a plain
// user, a read-only file system of its own for root, whom permissions do not stop.
class LockedFolder
{
public:
    LockedFolder(const QString& folder, const QString& file, const QByteArray& bytes)
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_root = ::geteuid() == 0;
        if (m_root &&
            ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            m_why = QStringLiteral("a tmpfs cannot be mounted here: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = m_root;
        QFile f(folder + u'/' + file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            m_why = QStringLiteral("the file cannot be written");
            return;
        }
        f.close();
        const bool locked =
            m_root ? ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0
                   : ::chmod(m_folder.constData(), 0555) == 0;
        if (!locked)
            m_why = QStringLiteral("the folder cannot be locked: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~LockedFolder()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        else
            ::chmod(m_folder.constData(), 0755);
    }
    // Empty when the folder refuses deletions.
    const QString& why() const { return m_why; }

private:
    QByteArray m_folder;
    bool m_root = false, m_mounted = false;
    QString m_why;
};

} // namespace

TEST_F(LegacyMoveTest, FailedDeleteKeepsBoth)
{
    QByteArray original;
    {
        const QString temporary = dir.filePath("original.ini");
        saveWith(temporary, 5);
        original = bytesOf(temporary);
    }
    const QString undeletable = dir.filePath("locked/sonabar.ini");
    const LockedFolder locked(dir.filePath("locked"), QStringLiteral("sonabar.ini"), original);
    if (!locked.why().isEmpty())
        GTEST_SKIP() << locked.why().toStdString();
    EXPECT_EQ(moveLegacyConfiguration(undeletable, config), LegacyMoveResult::DeleteFailed);
    EXPECT_EQ(bytesOf(config), original);
    EXPECT_EQ(bytesOf(undeletable), original);
}
#endif

TEST_F(LegacyMoveTest, ResetDeletesTheFileWhenThereIsOne)
{
    saveWith(config, 3);
    EXPECT_TRUE(resetConfiguration(config));
    EXPECT_FALSE(QFileInfo::exists(config));
    EXPECT_TRUE(resetConfiguration(config)) << "already gone is fine";
}

TEST(ResetPrompt, FiveParagraphsSeparatedByBlankLines)
{
    const QString text = QString::fromLatin1(kResetPromptText);
    const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_EQ(text.count(u'\n'), 8);
    EXPECT_EQ(text.count(u'\r'), 8);
    EXPECT_TRUE(
        paragraphs[0].startsWith("This will reset Sonabar to all of it's original-default settings."));
    EXPECT_EQ(paragraphs[4], "Proceed now?");
    EXPECT_EQ(QString::fromLatin1(kResetPromptTitle), "Reset Sonabar to all original-default settings?");
}

TEST_F(LegacyMoveTest, ALegacyPathThatIsNoSettingsFileCountsAsNone)
{
    QString noNode;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("home")));
    const struct
    {
        const char* what;
        std::function<void()> place;
    } rows[] = {
#ifndef Q_OS_WIN // POSIX cases: Windows has no pipes in its file system, nor links to devices
        {"a link to an endless device of the test's own",
         [&] {
             const QString node = dir.filePath(QStringLiteral("node"));
             noNode = DeviceNode::makeEndless(node);
             ASSERT_TRUE(QFile::link(noNode.isEmpty() ? node : dir.path(), legacy));
         }},
        {"a pipe nobody writes to",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(legacy).constData(), 0600), 0); }},
#endif
        {"larger than a settings file can be",
         [&] {
             saveWith(legacy, 5);
             QFile f(legacy);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(ConfigLayout::kMaxFileBytes + 1));
         }},
    };
    for (const auto& row : rows) {
        QFile::remove(legacy);
        row.place();
        EXPECT_EQ(moveLegacyConfiguration(legacy, config), LegacyMoveResult::NoLegacyFile) << row.what;
        EXPECT_FALSE(QFileInfo::exists(config)) << row.what;
        EXPECT_TRUE(QFileInfo(legacy).isSymLink() || QFileInfo::exists(legacy)) << "left alone: " << row.what;
    }
    if (!noNode.isEmpty())
        GTEST_SKIP() << "the other cases passed; the device's was a link to a folder: "
                     << noNode.toStdString();
}
