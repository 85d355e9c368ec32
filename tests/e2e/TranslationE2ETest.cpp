// A caption translation beside the program, seen in the real program's pop-up menu.
// Text is not read back from pixels: the translated menu is told apart by its access keys (the German
// "Mixer @verbergen" hides the window with V, where the English "&Hide Mixer" takes H) and by its picture.
#include "DesktopSession.h"
#include "ScreenPixels.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct MenuSeen
{
    QImage picture;
    bool hidByKey = false;
};

// Starts the program (with languageFile copied beside it as Language.txt when given), opens the menu
// with F10, takes its picture and presses hideKey in it.
void openMenu(const QString& languageFile, const QString& hideKey, MenuSeen& seen)
{
    DesktopSession session;
    ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
    ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    if (!languageFile.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(session.programFolder()));
        ASSERT_TRUE(QFile::copy(languageFile, session.programFolder() + QStringLiteral("/Language.txt")));
    }
    ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("F10")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.popupMenu() != 0; })) << "no menu opened";
    seen.picture = session.settledPicture(session.popupMenu());
    ASSERT_FALSE(seen.picture.isNull()) << "the menu's picture did not settle";
    ASSERT_TRUE(session.key(hideKey));
    seen.hidByKey = DesktopSession::waitUntil([&] { return !session.x().viewable(session.mainWindow()); });
}

TEST(TranslationE2E, LanguageFileTranslatesTheMenu)
{
    if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    MenuSeen english, german;
    ASSERT_NO_FATAL_FAILURE(openMenu({}, QStringLiteral("h"), english));
    ASSERT_NO_FATAL_FAILURE(openMenu(QStringLiteral(SONABAR_SOURCE_DIR "/src/resources/Language.de.txt"),
                                     QStringLiteral("v"), german));

    EXPECT_TRUE(english.hidByKey) << "H did not choose \"&Hide Mixer\"";
    EXPECT_TRUE(german.hidByKey) << "V did not choose \"Mixer @verbergen\"";
    // The same items with other captions: as tall, not as wide, and drawn differently.
    EXPECT_EQ(german.picture.height(), english.picture.height());
    EXPECT_NE(german.picture.width(), english.picture.width());
    EXPECT_GT(ScreenPixels::differing(german.picture.copy(0, 0, 40, german.picture.height()),
                                      english.picture.copy(0, 0, 40, english.picture.height())),
              100);
}

} // namespace
