// The real program started into what users' machines sometimes hold: a sound server that accepts but
// does not answer, a settings file that is a device, a pipe or hundreds of megabytes, a translation with
// a caption of megabytes. It must come up, with defaults where a file is not usable, and recover once
// the server answers.
#include "DesktopSession.h"
#include "DeviceNode.h"
#include "ScreenPixels.h"
#include "core/ConfigFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Each strip's column range in the window, found by its readout's green mute marker near the bottom.
std::vector<std::pair<int, int>> stripColumns(const DesktopSession& session)
{
    const QImage image = session.grabMainWindow();
    const QRect bottom(0, image.height() * 2 / 3, image.width(), image.height() - image.height() * 2 / 3);
    return ScreenPixels::columnRuns(image, &ScreenPixels::isMarkerGreen, bottom);
}

bool hasClientNamed(const PulseServer& server, const QString& name)
{
    for (const auto& client : server.list(QStringLiteral("clients")))
        if (client[QStringLiteral("properties")][QStringLiteral("application.name")] == name)
            return true;
    return false;
}

void skipWithoutDesktop()
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
}

} // namespace

TEST(SilentServerE2E, AStoppedServerGetsTheWindowAtOnceAndItsStripsWhenItAnswers)
{
    skipWithoutDesktop();
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    ASSERT_TRUE(session.sound().pause());
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();

    ASSERT_TRUE(session.waitForMainWindow()) << "no window while the server is stopped\n"
                                             << session.logs().toStdString();
    EXPECT_TRUE(stripColumns(session).empty()) << "strips before the server has said what it has";
    EXPECT_TRUE(session.sonabar().running());

    ASSERT_TRUE(session.sound().resume());
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return hasClientNamed(session.sound(), "Sonabar"); }))
        << session.logs().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return stripColumns(session).size() == 3; }))
        << "strips seen: " << stripColumns(session).size() << "\n"
        << session.logs().toStdString();
}

namespace {

// What sits at the settings file's place when the program starts.
enum class SettingsKind
{
    Regular,    // the stored 44 lines, which place the window
    DeviceLink, // a link to an endless device node of the test's own
    Pipe,       // a named pipe nobody writes to
    Huge,       // the stored 44 lines followed by 300 MB of nothing
};

// Stored geometry, in twips at 15 per pixel: 100, 100, 600 x 160 pixels.
const WindowTwips kStored{1500, 1500, 9000, 2400};

class SettingsFileE2E : public ::testing::TestWithParam<SettingsKind>
{
protected:
    void SetUp() override
    {
        skipWithoutDesktop();
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(QDir().mkpath(session.programFolder()));
    }

    QString iniPath() const { return session.programFolder() + QStringLiteral("/Sonabar.ini"); }
    // Beside the program's folder, in the test's own.
    QString nodePath() const { return session.programFolder() + QStringLiteral("/../zero"); }

    void placeSettings(SettingsKind kind)
    {
        const QByteArray stored = FormatConfiguration(Settings{}, kStored);
        QFile file(iniPath());
        switch (kind) {
        case SettingsKind::Regular:
        case SettingsKind::Huge:
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(stored), stored.size());
            // Sparse: the file system stores no zeros.
            if (kind == SettingsKind::Huge) {
                ASSERT_TRUE(file.resize(300LL * 1024 * 1024));
            }
            file.close();
            break;
        case SettingsKind::DeviceLink:
            if (const QString why = DeviceNode::makeEndless(nodePath()); !why.isEmpty())
                GTEST_SKIP() << why.toStdString();
            ASSERT_TRUE(QFile::link(nodePath(), iniPath()));
            break;
        case SettingsKind::Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
            break;
        }
    }

    DesktopSession session;
};

} // namespace

TEST_P(SettingsFileE2E, OnlyARegularFileOfSettingsSizeIsReadAndTheExitWritesARealOne)
{
    const SettingsKind kind = GetParam();
    ASSERT_NO_FATAL_FAILURE(placeSettings(kind));
    if (IsSkipped())
        return;
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    const auto window = session.waitForMainWindow();
    ASSERT_TRUE(window) << session.logs().toStdString();

    const QRect shown = session.x().geometry(window);
    if (kind == SettingsKind::Regular) {
        EXPECT_EQ(shown, QRect(100, 100, 600, 160)) << "the control: a usable file places the window";
    } else {
        const QSize screen = session.x().screenSize();
        EXPECT_EQ(shown.size(), QSize(460, 116)) << "the default size";
        EXPECT_EQ(shown.center(), QRect(QPoint(0, 0), screen).center()) << "centred, as by default";
    }

    const auto status = session.stopSonabar();
    ASSERT_TRUE(status.has_value()) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    const QFileInfo written(iniPath());
    EXPECT_TRUE(written.isFile() && !written.isSymLink()) << "the exit writes a regular file in its place";
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().count("\r\n"), 44);
    if (kind == SettingsKind::DeviceLink) {
        struct stat node;
        ASSERT_EQ(::lstat(QFile::encodeName(nodePath()).constData(), &node), 0);
        EXPECT_TRUE(S_ISCHR(node.st_mode)) << "the device behind the link stays a device";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileE2E,
                         ::testing::Values(SettingsKind::Regular, SettingsKind::DeviceLink,
                                           SettingsKind::Pipe, SettingsKind::Huge),
                         [](const auto& info) {
                             switch (info.param) {
                             case SettingsKind::Regular:
                                 return "Regular";
                             case SettingsKind::DeviceLink:
                                 return "DeviceLink";
                             case SettingsKind::Pipe:
                                 return "Pipe";
                             case SettingsKind::Huge:
                                 return "Huge";
                             }
                             return "";
                         });

TEST(TranslationLimitsE2E, ATenMegabyteCaptionLeavesTheMenuNarrowerThanTheScreen)
{
    skipWithoutDesktop();
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    ASSERT_TRUE(QDir().mkpath(session.programFolder()));
    QFile language(session.programFolder() + QStringLiteral("/Language.txt"));
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    // Short captions up to the exit item, which is always in the menu; its caption is 10 MB long.
    constexpr int kExitEntry = 39;
    language.write("free\r\nfree\r\nfree\r\n");
    for (int entry = 4; entry < kExitEntry; ++entry)
        language.write(QByteArray("{&E") + QByteArray::number(entry) + "}\r\n");
    language.write("{");
    language.write(QByteArray(10 * 1024 * 1024, 'W'));
    language.write("}\r\n");
    language.close();

    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("F10")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.popupMenu() != 0; })) << "no menu opened";
    EXPECT_LT(session.x().geometry(session.popupMenu()).width(), session.x().screenSize().width() / 2);
}
