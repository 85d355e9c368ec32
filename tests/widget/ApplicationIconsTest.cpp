// A stream's strip shows its program's icon from the icon theme; without one the device icon of the
// letter rule stays, and the icon place keeps every other use.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "TestIconTheme.h"
#include "mixer/ValueScale.h"
#include "session/StripIcon.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor kPlayer(255, 0, 255); // 16 x 16 in the theme
const QColor kBig(0, 200, 0);      // 48 x 48 only

VirtualMixer::Description streams()
{
    auto d = VirtualMixer::speakers(3);
    auto& s = d.destinations[0].sources;
    s[0].name = "Player";
    s[0].iconName = "sonabar-test-player";
    s[1].name = "Big";
    s[1].iconName = "sonabar-test-big";
    s[2].name = "Line Tool";
    s[2].iconName = "sonabar-no-such-icon";
    d.destinations[0].iconName = "sonabar-test-player"; // the master is no program's
    return d;
}

QImage iconOf(FrmMxr& w, int strip)
{
    return probe(w).ImgIcon(strip)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage deviceIcon(FrmMxr& w, int strip)
{
    const int k =
        StripIcon::ChooseStripIcon(strip, w.session().mixer().sourceCount(), probe(w).LblName(strip)->text());
    return probe(w).ImgIconRes()[static_cast<std::size_t>(k)].toImage().convertToFormat(
        QImage::Format_ARGB32);
}

class ApplicationIcons : public ::testing::Test
{
protected:
    TestIconTheme theme{{{"sonabar-test-player", 16, kPlayer}, {"sonabar-test-big", 48, kBig}}};
    UseIconTheme use{theme};
};

} // namespace

TEST_F(ApplicationIcons, AThemeIconFitsTheIconPlaceSharpOrScaledAndTheLetterRuleStaysOtherwise)
{
    MixerWindowFixture f(streams());
    FrmMxr& w = *f.window;

    const QImage player = iconOf(w, 1);
    ASSERT_EQ(player.size(), QSize(21, 22));
    // 16 pixels drawn at their own size, centred: columns 2..17, rows 3..18.
    EXPECT_EQ(player.pixelColor(2, 3), kPlayer);
    EXPECT_EQ(player.pixelColor(17, 18), kPlayer);
    EXPECT_EQ(player.pixelColor(1, 3).alpha(), 0);
    EXPECT_EQ(player.pixelColor(18, 18).alpha(), 0);
    EXPECT_EQ(player.pixelColor(2, 19).alpha(), 0);

    const QImage big = iconOf(w, 2);
    ASSERT_EQ(big.size(), QSize(21, 22));
    // Larger than the place: brought down to its width, a square at the top.
    EXPECT_EQ(big.pixelColor(0, 0), kBig);
    EXPECT_EQ(big.pixelColor(20, 20), kBig);
    EXPECT_EQ(big.pixelColor(10, 21).alpha(), 0);

    EXPECT_EQ(iconOf(w, 3), deviceIcon(w, 3)) << "a name the theme lacks";
    EXPECT_EQ(iconOf(w, 0), deviceIcon(w, 0)) << "the master line";
}

TEST_F(ApplicationIcons, TheItemTurnsThemOffAndOnAgain)
{
    MixerWindowFixture f(streams());
    FrmMxr& w = *f.window;
    QAction* item = w.findChild<QAction*>(QStringLiteral("MnuApplicationIcons"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked()) << "on by default";
    const QImage player = iconOf(w, 1);
    ASSERT_NE(player, deviceIcon(w, 1));

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(f.state.extras.ApplicationIcons);
    EXPECT_EQ(iconOf(w, 1), deviceIcon(w, 1));
    EXPECT_EQ(iconOf(w, 2), deviceIcon(w, 2));

    item->trigger();
    EXPECT_TRUE(f.state.extras.ApplicationIcons);
    EXPECT_EQ(iconOf(w, 1), player);
    EXPECT_TRUE(f.backend->writes().empty()) << "a look, not a line, changed";
}

TEST_F(ApplicationIcons, TheIconStillStepsItsStripAndShowsTheFocus)
{
    MixerWindowFixture f(streams());
    FrmMxr& w = *f.window;
    QTest::mouseClick(probe(w).ImgIcon(1), Qt::LeftButton);
    ASSERT_EQ(f.state.settings.SelectedSlider, 1) << "a click on another strip's icon selects it";
    EXPECT_TRUE(probe(w).shpFocus(1)->isActive());
    const int before = probe(w).SldrVol(1)->value();
    QTest::mouseClick(probe(w).ImgIcon(1), Qt::LeftButton);
    EXPECT_EQ(probe(w).SldrVol(1)->value(), before - ValueScale::kSmallChange) << "one percent up";
    EXPECT_EQ(f.backend->writes().size(), 1u);
}

#ifdef Q_OS_WIN
// Windows names where a program's icon is: its file, read at the place's size.
TEST(WindowsApplicationIcons, AProgramFilesOwnIconFillsTheIconPlace)
{
    auto d = VirtualMixer::speakers(2);
    d.destinations[0].sources[0].name = "Notepad";
    d.destinations[0].sources[0].iconName = "%SystemRoot%\\system32\\notepad.exe";
    d.destinations[0].sources[1].name = "Gone";
    d.destinations[0].sources[1].iconName = "C:\\Nowhere\\gone.exe";
    MixerWindowFixture f(d);
    FrmMxr& w = *f.window;
    const QImage notepad = iconOf(w, 1);
    ASSERT_EQ(notepad.size(), QSize(21, 22));
    EXPECT_NE(notepad, deviceIcon(w, 1));
    int drawn = 0;
    for (int y = 0; y < notepad.height(); ++y)
        for (int x = 0; x < notepad.width(); ++x)
            drawn += qAlpha(notepad.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 100) << "most of a 16-pixel icon or more";
    EXPECT_EQ(iconOf(w, 2), deviceIcon(w, 2)) << "a file that is gone leaves the letter rule";
}
#endif
