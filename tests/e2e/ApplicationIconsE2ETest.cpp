// A stream's program icon in the real program: the icon theme comes from the folders of XDG_DATA_DIRS,
// here a small theme of the test's own.
#include "DesktopSession.h"
#include "ScreenPixels.h"
#include "TestIconTheme.h"

#include <gtest/gtest.h>

namespace {

const QColor kPlayer(255, 0, 255);
const QColor kProgram(0, 200, 0);

bool isPlayerColour(QRgb c)
{
    return QColor(c) == kPlayer;
}

bool isProgramColour(QRgb c)
{
    return QColor(c) == kProgram;
}

} // namespace

TEST(ApplicationIconsE2E, AStreamsIconFromTheThemeShowsOnItsStripElseItsProgramsIcon)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    // pacat names no icon of its own: its program file's name is looked up instead.
    TestIconTheme theme({{"sonabar-test-player", 16, kPlayer}, {"pacat", 16, kProgram}});
    DesktopSession session;
    session.setVariable(QStringLiteral("XDG_DATA_DIRS"), theme.dataDir());
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound({})) << session.logs().toStdString();
    ASSERT_TRUE(session.sound().addStream(
        QStringLiteral("Player"), {QStringLiteral("--property=application.icon_name=sonabar-test-player")}));
    ASSERT_TRUE(session.sound().addStream(
        QStringLiteral("Wave"), {QStringLiteral("--property=application.icon_name=sonabar-no-such-icon")}));
    ASSERT_TRUE(session.sound().addStream(QStringLiteral("Music")));
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    const auto window = session.waitForMainWindow();
    ASSERT_TRUE(window) << session.logs().toStdString();

    const QImage picture = session.settledPicture(window);
    ASSERT_FALSE(picture.isNull());
    for (const auto& test : {&isPlayerColour, &isProgramColour}) {
        const auto runs = ScreenPixels::columnRuns(picture, test);
        ASSERT_EQ(runs.size(), 1u) << "one strip shows each icon; a name the theme lacks shows none";
        EXPECT_EQ(runs[0].second - runs[0].first + 1, 16) << "at its own size";
        EXPECT_EQ(ScreenPixels::count(picture, test), 16 * 16);
    }
}
