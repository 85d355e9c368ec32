// The main window's interaction: selection, readouts, level commands, device icons, painting, the tray
// icon and activation, the mouse on the top band and the background, tool-tips.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "mixer/ValueScale.h"
#include "window/FocusMarker.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"
#include "window/SystemColors.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <tuple>

namespace {

constexpr auto kVolume = VirtualMixer::Volume;
constexpr auto kMute = VirtualMixer::Mute;

// Strips 0..n: the master "Volume Control", then "Wave", "MIDI", ...
const char* lineName(int strip)
{
    static const char* const names[] = {"Volume Control", "Wave", "MIDI", "CD Audio", "Line In"};
    return names[strip];
}

// Puts a strip's slider somewhere without leaving the refresh sped up.
void placeSlider(FrmMxr& w, int strip, int position)
{
    probe(w).SldrVol(strip)->setValue(position);
    probe(w).TmrRapid()->stop();
    probe(w).TmrRefresh()->setInterval(600);
    probe(w).setIconPressFlag(false);
}

void fireTimer(QTimer* timer)
{
    QMetaObject::invokeMethod(timer, "timeout");
}

// The window's own surface without the strips and the top band on it.
QImage surfaceOnly(FrmMxr& w)
{
    MixerSurface* s = w.surface();
    QImage image(s->size(), QImage::Format_RGB32);
    s->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

void setClientSize(FrmMxr& w, int width, int height)
{
    w.resize(width + probe(w).FrameWidth(), height + probe(w).FrameWidth());
}

bool menuOpened(FrmMxr& w)
{
    const bool open = probe(w).MnuPopUp()->isVisible();
    probe(w).MnuPopUp()->hide();
    return open;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray bitmapBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// --- Selection -----------------------------------------------------------------------------------

TEST(Selection, MarkerTintsTheFocusedIconAndStaysWhileAnotherWindowIsActive)
{
    MixerWindowFixture f(VirtualMixer::speakers(3));
    FrmMxr& w = *f.window;
    ASSERT_TRUE(w.isActiveWindow());
    auto marked = [&] {
        std::vector<int> on;
        for (int i = 0; i < FrmMxr::kStrips; ++i)
            if (probe(w).shpFocus(i)->isActive())
                on.push_back(i);
        return on;
    };
    EXPECT_EQ(marked(), std::vector<int>{0}); // construction focused SelectedSlider 0

    QTest::mouseClick(probe(w).SldrVol(2), Qt::LeftButton);
    EXPECT_EQ(marked(), std::vector<int>{2});
    EXPECT_EQ(f.state.settings.SelectedSlider, 2);
    const QImage strip = probe(w).PicGang(2)->grab().toImage();
    const auto logical = [](const QPixmap& p) { // as drawn on a screen of one device pixel per pixel
        return p.toImage().scaled(p.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    };
    const QImage icon = logical(probe(w).ImgIconRes()[2]);
    EXPECT_EQ(strip.pixel(0, 0), qRgb(255, 0, 0)); // a plain red border
    EXPECT_EQ(qBlue(strip.pixel(10, 10)), 255);    // blue ORed into the icon, the icon still showing
    EXPECT_EQ(qRed(strip.pixel(10, 10)), qRed(icon.pixel(10, 10)));
    EXPECT_EQ(qGreen(strip.pixel(10, 10)), qGreen(icon.pixel(10, 10)));
    EXPECT_EQ(probe(w).PicGang(1)->grab().toImage().pixel(10, 10),
              logical(probe(w).ImgIconRes()[1]).pixel(10, 10));
    // The marker covers the whole icon, its last row too.
    EXPECT_EQ(probe(w).shpFocus(2)->geometry(), probe(w).ImgIcon(2)->geometry());
    EXPECT_EQ(strip.pixel(0, 21), qRgb(255, 0, 0));
    EXPECT_EQ(strip.pixel(10, 21), qRgb(255, 0, 0));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(marked(), std::vector<int>{2});
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(probe(w).SldrVol(2), Qt::Key_Tab);
    EXPECT_EQ(marked(), std::vector<int>{3});
    EXPECT_EQ(f.state.settings.SelectedSlider, 3);
}

// --- Readouts and master mute --------------------------------------------------------------------

TEST(Readout, ClickTogglesTheMuteBoxWritesItAndSpeedsTheRefreshUp)
{
    struct Case
    {
        int strip;
        bool lineHasMute;
        int clicks;
        bool boxAfter;
        std::vector<std::uint32_t> deviceAfter; // empty: nothing is sent
    };
    for (const Case& c : {Case{1, true, 1, true, {1}}, Case{1, true, 2, false, {0}},
                          Case{0, true, 1, true, {1}}, Case{2, false, 1, true, {}}}) {
        auto d = VirtualMixer::speakers(2);
        if (!c.lineHasMute)
            d.destinations[0].sources[c.strip - 1] = VirtualMixer::source("MIDI", 2, true, false);
        MixerWindowFixture f(std::move(d));
        FrmMxr& w = *f.window;
        placeSlider(w, c.strip, 1000);
        f.backend->resetCounts();
        for (int k = 0; k < c.clicks; ++k)
            QTest::mouseClick(probe(w).lblVol(c.strip), Qt::LeftButton);
        SCOPED_TRACE(c.strip);
        EXPECT_EQ(probe(w).ChkMute(c.strip)->isChecked(), c.boxAfter);
        EXPECT_EQ(f.mixer->row(c.strip).MuteValue, c.boxAfter ? 1 : 0);
        EXPECT_EQ(f.backend->writes().size(), c.deviceAfter.empty() ? 0u : std::size_t(c.clicks));
        if (!c.deviceAfter.empty()) {
            EXPECT_EQ(f.backend->values(f.controlId(lineName(c.strip), kMute)), c.deviceAfter);
        }
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);
        EXPECT_TRUE(probe(w).TmrRapid()->isActive());
        f.tick();
        // The marker follows the device at the refresh; a line without mute control springs back.
        const bool muted = c.lineHasMute && c.boxAfter;
        EXPECT_EQ(probe(w).ChkMute(c.strip)->isChecked(), muted);
        EXPECT_EQ(probe(w).ShpMute(c.strip)->look(),
                  muted ? MuteMarker::mutedLook() : MuteMarker::soundingLook());
    }
}

TEST(Readout, OtherButtonsAndAPressMovedOffTheReadoutDoNothing)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    QTest::mouseClick(probe(w).lblVol(1), Qt::RightButton);
    QTest::mousePress(probe(w).lblVol(1), Qt::LeftButton);
    QTest::mouseRelease(probe(w).lblVol(1), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(probe(w).ChkMute(1)->isChecked());
    EXPECT_TRUE(f.backend->writes().empty());
}

TEST(MasterMute, MenuCheckAndTrayIconFollowAtTheNextRefreshNotAtTheClick)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    QAction* mute = w.action(Command::Mute);
    const auto trayIcon = [&] { return w.tray()->icon().cacheKey(); };
    ASSERT_EQ(trayIcon(), probe(w).TrayIconRes()[0].cacheKey());
    for (bool muted : {true, false}) {
        mute->trigger(); // as chosen from the menu
        EXPECT_EQ(f.backend->values(f.controlId("Volume Control", kMute)), std::vector<std::uint32_t>{muted});
        EXPECT_EQ(mute->isChecked(), !muted);
        EXPECT_EQ(trayIcon(), probe(w).TrayIconRes()[muted ? 0 : 1].cacheKey());
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);
        f.tick();
        EXPECT_EQ(mute->isChecked(), muted);
        EXPECT_EQ(trayIcon(), probe(w).TrayIconRes()[muted ? 1 : 0].cacheKey());
        EXPECT_EQ(w.windowIcon().cacheKey(), probe(w).TrayIconRes()[muted ? 1 : 0].cacheKey());
        EXPECT_TRUE(w.tray()->isShown());
    }
    // Muted by another program: the same at the next poll.
    f.backend->setValues(f.controlId("Volume Control", kMute), {1});
    f.tick();
    EXPECT_TRUE(mute->isChecked());
    EXPECT_EQ(trayIcon(), probe(w).TrayIconRes()[1].cacheKey());
}

// --- Level commands ------------------------------------------------------------------------------

TEST(LevelCommands, QuietBringsMasterAndSourcesDownToTwentyPercentOnly)
{
    struct Case
    {
        int percent; // every strip, treble and bass included
        int masterAndSourcesAfter;
        const char* readout;
    };
    for (const Case& c : {Case{50, 52435, "20"}, Case{10, ValueScale::positionFromPercent(10), "10"},
                          Case{20, ValueScale::positionFromPercent(20), "20"}}) {
        MixerWindowFixture f(VirtualMixer::speakers(2, true, true), true,
                             [](Settings& s) { s.ShowTrebBass = true; });
        FrmMxr& w = *f.window;
        for (int i = 0; i <= 4; ++i)
            placeSlider(w, i, ValueScale::positionFromPercent(c.percent));
        const std::size_t mark = f.backend->writes().size();
        w.action(Command::Quiet)->trigger();
        for (int i = 0; i <= 2; ++i) {
            EXPECT_EQ(probe(w).SldrVol(i)->value(), c.masterAndSourcesAfter) << c.percent << "% strip " << i;
            EXPECT_EQ(probe(w).lblVol(i)->text(), c.readout);
        }
        for (int i = 3; i <= 4; ++i)
            EXPECT_EQ(probe(w).SldrVol(i)->value(), ValueScale::positionFromPercent(c.percent))
                << "tone " << i;
        if (c.percent > 20) {
            EXPECT_EQ(f.writesSince(mark), 3);
            EXPECT_EQ(f.backend->values(f.controlId("Wave", kVolume)),
                      (std::vector<std::uint32_t>{13100, 13100}));
        } else {
            EXPECT_EQ(f.writesSince(mark), 0);
        }
    }
}

TEST(LevelCommands, ZeroAllSlidersTakesEveryStripToTheBottomTrebleAndBassEvenHidden)
{
    for (bool reverse : {false, true}) {
        MixerWindowFixture f(VirtualMixer::speakers(2, true, true), true,
                             [&](Settings& s) { s.ReverseTrebBassLogic = reverse; });
        FrmMxr& w = *f.window;
        ASSERT_FALSE(probe(w).PicGang(3)->isVisibleTo(&w)); // treble and bass hidden
        placeSlider(w, 0, 1000);
        placeSlider(w, 1, 65535); // already at the bottom: no write for it
        placeSlider(w, 2, 1000);
        const auto treble = f.controlId("Volume Control", VirtualMixer::Treble);
        const auto bass = f.controlId("Volume Control", VirtualMixer::Bass);
        f.backend->resetCounts();
        w.action(Command::ZeroAllSliders)->trigger();
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(probe(w).SldrVol(i)->value(), 65535) << i;
        EXPECT_EQ(probe(w).lblVol(0)->text(), "0");
        EXPECT_EQ(f.backend->values(f.controlId("Volume Control", kVolume)),
                  (std::vector<std::uint32_t>{0, 0}));
        const std::uint32_t tone = reverse ? 65535 : 0;
        EXPECT_EQ(f.backend->values(treble), (std::vector<std::uint32_t>{tone, tone}));
        EXPECT_EQ(f.backend->values(bass), (std::vector<std::uint32_t>{tone, tone}));
        std::vector<std::uint32_t> written;
        for (const auto& write : f.backend->writes())
            written.push_back(write.controlId);
        EXPECT_EQ(std::count(written.begin(), written.end(), f.controlId("Wave", kVolume)), 0);
        EXPECT_EQ(written.size(), 4u); // master, MIDI, treble, bass
    }
}

TEST(SpecialControl, PicSpecialAndTheMenuToggleTheSwitchAndTheRefreshColoursIt)
{
    MixerWindowFixture f(VirtualMixer::speakers(1, false, false, true));
    FrmMxr& w = *f.window;
    const auto id = f.controlId("Volume Control", VirtualMixer::OnOff);
    QAction* onOff = w.action(Command::OnOff);
    ASSERT_TRUE(probe(w).PicSpecial()->isVisibleTo(&w));
    ASSERT_TRUE(onOff->isVisible());
    f.tick();
    const QColor green(0, 255, 0), red(255, 0, 0);
    EXPECT_EQ(probe(w).PicSpecial()->color(), red);

    placeSlider(w, 1, 1000);
    QTest::mouseClick(probe(w).PicSpecial(), Qt::RightButton); // any button
    EXPECT_EQ(f.backend->values(id), std::vector<std::uint32_t>{1});
    EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);
    EXPECT_EQ(QApplication::focusWidget(), probe(w).SldrVol(f.state.settings.SelectedSlider));
    EXPECT_EQ(probe(w).PicSpecial()->color(), red);
    EXPECT_FALSE(onOff->isChecked());
    f.tick();
    EXPECT_EQ(probe(w).PicSpecial()->color(), green);
    EXPECT_TRUE(onOff->isChecked());

    placeSlider(w, 1, 2000);
    onOff->trigger();
    EXPECT_EQ(f.backend->values(id), std::vector<std::uint32_t>{0});
    EXPECT_EQ(probe(w).TmrRefresh()->interval(), 600); // the menu command itself does not speed up
    EXPECT_TRUE(onOff->isChecked());
    f.tick();
    EXPECT_EQ(probe(w).PicSpecial()->color(), red);
    EXPECT_FALSE(onOff->isChecked());
}

TEST(SpecialControl, AbsentControlHidesTheSwitchAndTheMenuItem)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    EXPECT_FALSE(probe(*f.window).PicSpecial()->isVisibleTo(f.window.get()));
    EXPECT_FALSE(f.window->action(Command::OnOff)->isVisible());
    EXPECT_FALSE(probe(*f.window).MnuOnOffSep()->isVisible());
}

// Started with no output, then one appears: the switch and its menu items follow what that output has.
TEST(SpecialControl, AnOutputThatAppearsLaterBringsTheSwitchOnlyWhenItHasOne)
{
    for (bool hasOnOff : {false, true}) {
        auto d = VirtualMixer::speakers(1, false, false, hasOnOff);
        d.destinations[0].speakers = false;
        MixerWindowFixture f(std::move(d));
        FrmMxr& w = *f.window;
        EXPECT_FALSE(probe(w).PicSpecial()->isVisibleTo(&w)) << "no output, no switch";
        EXPECT_FALSE(w.action(Command::OnOff)->isVisible());
        f.backend->description().destinations[0].speakers = true;
        f.tick();
        SCOPED_TRACE(hasOnOff);
        EXPECT_EQ(probe(w).PicSpecial()->isVisibleTo(&w), hasOnOff);
        EXPECT_EQ(w.action(Command::OnOff)->isVisible(), hasOnOff);
        EXPECT_EQ(probe(w).MnuOnOffSep()->isVisible(), hasOnOff);
        EXPECT_EQ(probe(w).ChkOnOff()->isEnabled(), hasOnOff);
        f.backend->description().destinations[0].speakers = false;
        f.tick();
        f.backend->description().destinations[0].speakers = true;
        f.tick();
        EXPECT_EQ(w.action(Command::OnOff)->isVisible(), hasOnOff) << "the same output once more";
    }
}

// --- Device icons --------------------------------------------------------------------------------

TEST(DeviceIcon, ClickStepsTheSelectedStripAndSelectsAnyOther)
{
    struct Case
    {
        int clicked;
        Qt::MouseButton button;
        int from;
        int to;
        int selectedAfter;
    };
    // Strip 1 is selected before each click.
    for (const Case& c :
         {Case{1, Qt::LeftButton, 30000, 29345, 1}, Case{1, Qt::RightButton, 30000, 30655, 1},
          Case{1, Qt::LeftButton, 300, 0, 1}, Case{1, Qt::RightButton, 65300, 65535, 1},
          Case{1, Qt::MiddleButton, 30000, 30000, 1}, Case{2, Qt::LeftButton, 30000, 30000, 2},
          Case{2, Qt::MiddleButton, 30000, 30000, 2}}) {
        MixerWindowFixture f(VirtualMixer::speakers(2));
        FrmMxr& w = *f.window;
        probe(w).SldrVol(1)->setFocus(Qt::TabFocusReason);
        placeSlider(w, c.clicked, c.from);
        QTest::mousePress(probe(w).ImgIcon(c.clicked), c.button);
        EXPECT_TRUE(probe(w).TmrRepeatDelay()->isActive());
        QTest::mouseRelease(probe(w).ImgIcon(c.clicked), c.button);
        SCOPED_TRACE(testing::Message()
                     << "strip " << c.clicked << " button " << c.button << " from " << c.from);
        EXPECT_FALSE(probe(w).TmrRepeatDelay()->isActive());
        EXPECT_FALSE(probe(w).TmrRepeat()->isActive());
        EXPECT_EQ(probe(w).SldrVol(c.clicked)->value(), c.to);
        EXPECT_EQ(f.state.settings.SelectedSlider, c.selectedAfter);
        EXPECT_EQ(probe(w).shpFocus(c.selectedAfter)->isActive(), true);
        // The step the press caused does not speed the refresh up.
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), 600);
        if (c.to != c.from) {
            EXPECT_EQ(f.backend->values(f.controlId(lineName(c.clicked), kVolume)),
                      (std::vector<std::uint32_t>(2, 65535u - c.to)));
        }
    }
}

TEST(DeviceIcon, HoldingRepeatsEveryTickAfterTheDelayAndSelectsAtTheFirstTick)
{
    struct Case
    {
        int held;
        Qt::MouseButton button;
        int ticks;
        int to;
    };
    for (const Case& c :
         {Case{1, Qt::LeftButton, 3, 30000 - 4 * 655}, Case{2, Qt::RightButton, 2, 30000 + 3 * 655},
          Case{2, Qt::MiddleButton, 2, 30000}}) {
        MixerWindowFixture f(VirtualMixer::speakers(2));
        FrmMxr& w = *f.window;
        probe(w).SldrVol(1)->setFocus(Qt::TabFocusReason);
        placeSlider(w, c.held, 30000);
        QTest::mousePress(probe(w).ImgIcon(c.held), c.button);
        EXPECT_FALSE(probe(w).TmrRepeat()->isActive());
        fireTimer(probe(w).TmrRepeatDelay());
        EXPECT_TRUE(probe(w).TmrRepeat()->isActive());
        EXPECT_EQ(probe(w).SldrVol(c.held)->value(), 30000); // nothing until the first repeat tick
        for (int k = 0; k < c.ticks; ++k) {
            fireTimer(probe(w).TmrRepeat());
            EXPECT_EQ(f.state.settings.SelectedSlider, c.held);
        }
        // The second step on, every change speeds the refresh up as any change does.
        if (c.button != Qt::MiddleButton) {
            EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);
        }
        QTest::mouseRelease(probe(w).ImgIcon(c.held), c.button);
        EXPECT_FALSE(probe(w).TmrRepeat()->isActive());
        EXPECT_EQ(probe(w).SldrVol(c.held)->value(), c.to) << c.held << " " << c.button;
    }
}

// --- Painting ------------------------------------------------------------------------------------

TEST(Painting, BackgroundIsTheButtonFaceOrTheChosenColour)
{
    struct Case
    {
        std::int32_t backColor;
        QColor shown;
        bool checked;
    };
    for (const Case& c :
         {Case{Settings::kSystemButtonFace, QApplication::palette().color(QPalette::Button), false},
          Case{0x00FF0000, QColor(0, 0, 255), true}, Case{0x000080FF, QColor(255, 128, 0), true}}) {
        MixerWindowFixture f(VirtualMixer::speakers(2), true,
                             [&](Settings& s) { s.BackColor = c.backColor; });
        const QImage surface = surfaceOnly(*f.window);
        EXPECT_EQ(surface.pixelColor(1, 1), c.shown);
        EXPECT_EQ(surface.pixelColor(surface.width() - 2, surface.height() - 2), c.shown);
        EXPECT_EQ(f.window->action(Command::BackColor)->isChecked(), c.checked);
        // The strips keep the button face.
        EXPECT_EQ(probe(*f.window).PicGang(0)->grab().toImage().pixelColor(10, 150),
                  QApplication::palette().color(QPalette::Button));
    }
}

TEST(Painting, SkinTilesTheClientFromTheTopLeftAtItsOwnSize)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    w.session().run(Command::ShowSkin);
    setClientSize(w, 200, 116);
    ASSERT_EQ(w.surface()->size(), QSize(200, 116));
    ASSERT_EQ(probe(w).PicSkin().size(), QSize(161, 161));
    const QImage surface = surfaceOnly(w);
    const QImage skin = probe(w).PicSkin().convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < 116; ++y)
        for (int x = 0; x < 200; ++x)
            wrong += surface.pixel(x, y) != skin.pixel(x % 161, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(surface.pixel(161, 0), skin.pixel(0, 0)); // the second tile starts at 161
    EXPECT_EQ(surface.pixel(199, 115), skin.pixel(38, 115));
}

TEST(Painting, GraduationsAreElevenEtchedLinesAlongTheSliderTravel)
{
    struct Case
    {
        int clientHeight;
        std::map<int, char> rows; // S shadow, L light; every other row shows the background
    };
    const Case cases[] = {
        {116, {{36, 'S'}, {37, 'L'}, {42, 'S'}, {43, 'L'}, {48, 'S'}, {49, 'L'}, {54, 'S'}, {55, 'L'},
               {60, 'S'}, {61, 'L'}, {67, 'S'}, {68, 'L'}, {73, 'S'}, {74, 'L'}, {79, 'S'}, {80, 'L'},
               {85, 'S'}, {86, 'L'}, {91, 'S'}, {92, 'L'}, {97, 'S'}, {98, 'L'}}},
        {56, {{36, 'S'}, {37, 'S'}, {38, 'S'}, {39, 'L'}}}, // the marks overlap: the later line wins
        {55, {}},                                           // viewport under 12 pixels: no marks
    };
    const QColor shadow = toQColor(SystemColor::ButtonShadow);
    const QColor light = toQColor(SystemColor::Light3D);
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (const Case& c : cases) {
        MixerWindowFixture f(VirtualMixer::speakers(3), true, [](Settings& s) { s.ShowGraduations = true; });
        FrmMxr& w = *f.window;
        setClientSize(w, 200, c.clientHeight);
        const QImage surface = surfaceOnly(w);
        const int x1 = probe(w).PicGang(0)->x() - 5, x2 = probe(w).PicGang(3)->x() + 26;
        for (int y = 0; y < c.clientHeight; ++y) {
            const auto it = c.rows.find(y);
            const QColor expected = it == c.rows.end() ? face : it->second == 'S' ? shadow : light;
            for (int x : {x1, x1 + 3, x2 - 1})
                EXPECT_EQ(surface.pixel(x, y), expected.rgb())
                    << "height " << c.clientHeight << " row " << y << " x " << x;
            EXPECT_EQ(surface.pixel(x1 - 1, y), face.rgb());
        }
    }
}

TEST(Painting, SkinAndGraduationsExcludeEachOther)
{
    MixerWindowFixture f(VirtualMixer::speakers(2), true, [](Settings& s) {
        s.ShowGraduations = true;
        s.ShowSkin = true; // graduations win at start
    });
    FrmMxr& w = *f.window;
    Settings& s = f.state.settings;
    auto state = [&] {
        return std::tuple(s.ShowSkin, s.ShowGraduations, w.action(Command::ShowSkin)->isChecked(),
                          w.action(Command::ShowGraduations)->isChecked(), w.surface()->showsSkin(),
                          w.ShowingGraduationMarks());
    };
    EXPECT_EQ(state(), std::tuple(false, true, false, true, false, true));
    w.action(Command::ShowSkin)->trigger();
    EXPECT_EQ(state(), std::tuple(true, false, true, false, true, false));
    w.action(Command::ShowGraduations)->trigger();
    EXPECT_EQ(state(), std::tuple(false, true, false, true, false, true));
    w.action(Command::ShowGraduations)->trigger();
    EXPECT_EQ(state(), std::tuple(false, false, false, false, false, false));
    w.action(Command::ShowSkin)->trigger();
    w.action(Command::ShowSkin)->trigger();
    EXPECT_EQ(state(), std::tuple(false, false, false, false, false, false));
    EXPECT_EQ(surfaceOnly(w).pixelColor(1, 1), QApplication::palette().color(QPalette::Button));
}

TEST(Painting, SkinFileReplacesTheSkinAndABadOneKeepsTheCurrentSkin)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    const QString path = f.dir.path() + QStringLiteral("/skin.bmp");
    const QImage builtIn = probe(w).PicSkin();
    w.session().run(Command::ShowSkin); // no file: the built-in skin
    EXPECT_EQ(probe(w).PicSkin(), builtIn);
    w.session().run(Command::ShowSkin);
    writeFile(path, bitmapBytes({50, 40}, Qt::green));
    w.session().run(Command::ShowSkin);
    ASSERT_EQ(probe(w).PicSkin().size(), QSize(50, 40));
    EXPECT_EQ(surfaceOnly(w).pixelColor(60, 45), QColor(Qt::green));

    QByteArray huge = bitmapBytes({8, 8}, Qt::red).left(54);
    qToLittleEndian<qint32>(20000, huge.data() + 18);
    qToLittleEndian<qint32>(20000, huge.data() + 22);
    QByteArray hugeButDecodable = huge;
    qToLittleEndian<qint32>(8000, hugeButDecodable.data() + 18);
    qToLittleEndian<qint32>(8000, hugeButDecodable.data() + 22);
    // The largest sizes a header can give, 32 bits a pixel: the size check must not overflow.
    QByteArray overflowing = huge;
    qToLittleEndian<qint32>(0x7FFFFFFF, overflowing.data() + 18);
    qToLittleEndian<qint32>(0x7FFFFFFF, overflowing.data() + 22);
    qToLittleEndian<quint16>(32, overflowing.data() + 28);
    const QByteArray good = bitmapBytes({161, 161}, Qt::blue);
    const QByteArray badFiles[] = {
        overflowing + QByteArray(4000, '\x7f'),
        good.left(good.size() / 2),      // cut short
        good.left(40),                   // cut inside the header
        huge + QByteArray(4000, '\x7f'), // 20000 x 20000
        hugeButDecodable + QByteArray(4000, '\x7f'),
        QByteArray("this is not a picture\r\n"),
        QByteArray(),
    };
    for (const QByteArray& bad : badFiles) {
        writeFile(path, bad);
        w.session().run(Command::ShowSkin);
        w.session().run(Command::ShowSkin);
        EXPECT_EQ(probe(w).PicSkin().size(), QSize(50, 40)) << bad.size() << " bytes";
        EXPECT_TRUE(f.state.settings.ShowSkin);
        EXPECT_EQ(surfaceOnly(w).pixelColor(60, 45), QColor(Qt::green));
    }
#ifndef Q_OS_WIN // Windows has no pipes in its file system
    // A pipe in its place would block an ordinary open for ever.
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    w.session().run(Command::ShowSkin);
    w.session().run(Command::ShowSkin);
    EXPECT_EQ(probe(w).PicSkin().size(), QSize(50, 40));
#endif
    QFile::remove(path); // removed: the picture loaded last stays
    w.session().run(Command::ShowSkin);
    w.session().run(Command::ShowSkin);
    EXPECT_EQ(probe(w).PicSkin().size(), QSize(50, 40));
}

// --- Tray icon and activation --------------------------------------------------------------------

TEST(Tray, LeftReleaseShowsTheMixerAndRightReleaseOpensTheMenuAlsoWhileHidden)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    QSystemTrayIcon* icon = w.tray()->trayIcon();
    ASSERT_NE(icon, nullptr);
    w.action(Command::HideMixer)->trigger();
    ASSERT_FALSE(w.isVisible());
    QCursor::setPos(120, 40);
    emit icon->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(probe(w).MnuPopUp()->pos(), QPoint(120, 40)); // at the mouse
    EXPECT_TRUE(menuOpened(w));
    EXPECT_FALSE(w.isVisible());
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}) {
        w.session().hideMixer();
        probe(w).TmrRefresh()->setInterval(5000);
        emit icon->activated(reason);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(f.state.settings.MixerVisible);
        EXPECT_TRUE(w.action(Command::HideMixer)->isEnabled());
        EXPECT_FALSE(w.action(Command::RestoreMixer)->isEnabled());
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), 600);
    }
    emit icon->activated(QSystemTrayIcon::MiddleClick);
    EXPECT_FALSE(probe(w).MnuPopUp()->isVisible());
}

TEST(Tray, TipIsTheProductTextOnlyWhileToolTipsAreOn)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) { s.ShowToolTips = false; });
    FrmMxr& w = *f.window;
    EXPECT_TRUE(w.tray()->isShown());
    EXPECT_EQ(w.tray()->tip(), QString());
    w.action(Command::ShowToolTips)->trigger();
    EXPECT_EQ(w.tray()->tip(), "Sonabar");
    f.state.texts.ProductText = QString(70, QLatin1Char('x'));
    probe(w).applyToolTips(true);
    EXPECT_EQ(w.tray()->tip(), QString(63, QLatin1Char('x')));
    w.action(Command::ShowToolTips)->trigger();
    EXPECT_EQ(w.tray()->tip(), QString());
}

TEST(Tray, IconIsRemovedAtShutdown)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    ASSERT_TRUE(f.window->tray()->isShown());
    f.window->session().unload();
    EXPECT_FALSE(f.window->tray()->isShown());
}

TEST(Activation, TitleColourMixerVisibleMenuAndAutoHide)
{
    struct Case
    {
        bool autoHide;
        bool hiddenAfterDeactivation;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        MixerWindowFixture f(VirtualMixer::speakers(1), true, [&](Settings& s) { s.AutoHide = c.autoHide; });
        FrmMxr& w = *f.window;
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&w, &deactivate);
        EXPECT_EQ(probe(w).PicTitle()->color(), toQColor(SystemColor::InactiveCaption));
        EXPECT_EQ(w.isVisible(), !c.hiddenAfterDeactivation);
        EXPECT_EQ(f.state.settings.MixerVisible, !c.hiddenAfterDeactivation);
        EXPECT_EQ(w.action(Command::RestoreMixer)->isEnabled(), c.hiddenAfterDeactivation);
        EXPECT_EQ(w.action(Command::HideMixer)->isEnabled(), !c.hiddenAfterDeactivation);
        w.show(); // shown by other means than Show Mixer: the activation brings the state along
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        EXPECT_EQ(probe(w).PicTitle()->color(), toQColor(SystemColor::ActiveCaption));
        EXPECT_TRUE(f.state.settings.MixerVisible);
        EXPECT_FALSE(w.action(Command::RestoreMixer)->isEnabled());
        EXPECT_TRUE(w.action(Command::HideMixer)->isEnabled());
    }
    EXPECT_NE(toQColor(SystemColor::InactiveCaption), toQColor(SystemColor::ActiveCaption));
}

TEST(Activation, AnotherProgramTakingTheActivationHidesTheMixerWhileAutoHideIsOn)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) { s.AutoHide = true; });
    FrmMxr& w = *f.window;
    probe(w).MnuPopUp()->popup(w.mapToGlobal(QPoint(10, 10))); // the pop-up menu takes no activation
    EXPECT_TRUE(w.isVisible());
    probe(w).MnuPopUp()->hide();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(f.state.settings.MixerVisible);
}

TEST(Activation, StartsHiddenOnlyWhenATrayCanBringItBack)
{
    for (bool tray : {true, false}) {
        MixerWindowFixture f(
            VirtualMixer::speakers(1), true, [](Settings& s) { s.MixerVisible = false; }, tray);
        FrmMxr& w = *f.window;
        EXPECT_EQ(w.isVisible(), !tray) << tray;
        EXPECT_EQ(f.state.settings.MixerVisible, !tray);
        EXPECT_EQ(w.action(Command::RestoreMixer)->isEnabled(), tray);
        EXPECT_EQ(w.action(Command::HideMixer)->isEnabled(), !tray);
        // Hide Mixer hides whether or not there is a tray.
        w.session().showMixer();
        w.action(Command::HideMixer)->trigger();
        EXPECT_FALSE(w.isVisible());
    }
}

// --- Show, hide, auto-hide, always on top --------------------------------------------------------

TEST(ShowHide, HideSlowsThePollingAndShowRestartsItAt600ms)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    w.action(Command::HideMixer)->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(f.state.settings.MixerVisible);
    EXPECT_TRUE(w.action(Command::RestoreMixer)->isEnabled());
    EXPECT_FALSE(w.action(Command::HideMixer)->isEnabled());
    probe(w).TmrRapid()->stop();
    f.tick();
    EXPECT_EQ(probe(w).TmrRefresh()->interval(), 5000);
    for (int k = 0; k < 2; ++k) { // also when already shown
        probe(w).TmrRefresh()->stop();
        probe(w).TmrRefresh()->setInterval(20);
        w.session().run(Command::RestoreMixer); // the menu item, or the tray's left click once shown
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(probe(w).TmrRefresh()->isActive());
        EXPECT_EQ(probe(w).TmrRefresh()->interval(), 600);
        EXPECT_FALSE(w.action(Command::RestoreMixer)->isEnabled());
    }
}

TEST(ShowHide, AutoHideOffShowsAtOnceAndOnWaitsForTheNextDeactivation)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    w.action(Command::AutoHide)->trigger();
    EXPECT_TRUE(f.state.settings.AutoHide);
    EXPECT_TRUE(w.action(Command::AutoHide)->isChecked());
    EXPECT_TRUE(w.isVisible());
    w.session().hideMixer();
    w.action(Command::AutoHide)->trigger();
    EXPECT_FALSE(f.state.settings.AutoHide);
    EXPECT_FALSE(w.action(Command::AutoHide)->isChecked());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.state.settings.MixerVisible);
}

TEST(ShowHide, AlwaysOnTopChangesTheLiveWindowWithoutHidingIt)
{
    MixerWindowFixture f(VirtualMixer::speakers(1), true, [](Settings& s) { s.AutoHide = true; });
    FrmMxr& w = *f.window;
    for (bool on : {true, false}) {
        w.action(Command::AlwaysOnTop)->trigger();
        EXPECT_EQ(f.state.settings.AlwaysOnTop, on);
        EXPECT_EQ(w.action(Command::AlwaysOnTop)->isChecked(), on);
        EXPECT_EQ(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(f.state.settings.MixerVisible);
    }
    MixerWindowFixture atStart(VirtualMixer::speakers(1), true, [](Settings& s) {
        s.AutoHide = true;
        s.AlwaysOnTop = true;
    });
    EXPECT_TRUE(atStart.window->isVisible());
    EXPECT_TRUE(atStart.window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(atStart.window->action(Command::AlwaysOnTop)->isChecked());
}

// --- Mouse on the top band and the background ----------------------------------------------------

TEST(Mouse, ReleasesOpenTheMenuOrHideTheMixer)
{
    enum Target
    {
        Background,
        MenuButton,
        HideButton,
        Title,
        StripBody
    };
    struct Case
    {
        Target target;
        Qt::MouseButton button;
        bool mixerVisible;
        bool menu;
        bool hidden;
    };
    const Case cases[] = {
        {Background, Qt::RightButton, true, true, false},
        {Background, Qt::RightButton, false, false, false},
        {Background, Qt::MiddleButton, true, false, false},
        {MenuButton, Qt::LeftButton, true, true, false},
        {MenuButton, Qt::MiddleButton, true, true, false},
        {HideButton, Qt::LeftButton, true, false, true},
        {HideButton, Qt::RightButton, true, false, true},
        {Title, Qt::RightButton, true, true, false},
        {Title, Qt::MiddleButton, true, false, false},
        {StripBody, Qt::RightButton, true, false, false},
    };
    for (const Case& c : cases) {
        MixerWindowFixture f(VirtualMixer::speakers(2));
        FrmMxr& w = *f.window;
        probe(w).SldrVol(1)->setFocus(Qt::TabFocusReason);
        f.state.settings.MixerVisible = c.mixerVisible;
        QWidget* target = nullptr;
        QPoint at(2, 2);
        switch (c.target) {
        case Background:
            target = w.surface();
            at = QPoint(probe(w).PicGang(0)->x() - 3, 60);
            break;
        case MenuButton:
            target = probe(w).PicControl(0);
            break;
        case HideButton:
            target = probe(w).PicControl(1);
            break;
        case Title:
            target = probe(w).PicTitle();
            break;
        case StripBody:
            target = probe(w).PicGang(1);
            at = QPoint(10, 200);
            break;
        }
        QTest::mouseClick(target, c.button, {}, at);
        SCOPED_TRACE(testing::Message() << "target " << c.target << " button " << c.button);
        EXPECT_EQ(menuOpened(w), c.menu);
        EXPECT_EQ(w.isHidden(), c.hidden);
        if (c.target == MenuButton || c.target == Title) {
            EXPECT_EQ(QApplication::focusWidget(),
                      probe(w).SldrVol(1)); // the small boxes never keep the focus
        }
    }
}

TEST(Mouse, DoubleClickPressesOnceAndReleasesTwice)
{
    MixerWindowFixture f(VirtualMixer::speakers(2, false, false, true));
    FrmMxr& w = *f.window;
    const auto doubleClick = [&](QWidget* target) {
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, target->mapTo(&w, target->rect().center()));
    };
    doubleClick(probe(w).lblVol(1));
    EXPECT_TRUE(probe(w).ChkMute(1)->isChecked()); // one toggle
    doubleClick(probe(w).PicSpecial());
    EXPECT_TRUE(probe(w).ChkOnOff()->isChecked()); // one toggle
    probe(w).SldrVol(1)->setFocus(Qt::TabFocusReason);
    placeSlider(w, 1, 30000);
    doubleClick(probe(w).ImgIcon(1));
    EXPECT_EQ(probe(w).SldrVol(1)->value(), 30000 - 2 * 655); // a step at each release
    EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);         // only the one press skipped the speed-up
}

TEST(Mouse, LeftPressOnTheBackgroundOrTheTitleDragsTheWindowButNotOnAStrip)
{
    struct Case
    {
        const char* where;
        bool drags;
    };
    for (const Case& c : {Case{"background", true}, Case{"title", true}, Case{"strip", false}}) {
        MixerWindowFixture f(VirtualMixer::speakers(2));
        FrmMxr& w = *f.window;
        QWidget* target = w.surface();
        QPoint at(probe(w).PicGang(0)->x() - 3, 60);
        if (std::string(c.where) == "title") {
            target = probe(w).PicTitle();
            at = QPoint(3, 2);
        } else if (std::string(c.where) == "strip") {
            target = probe(w).PicGang(1);
            at = QPoint(10, 200);
        }
        const QPoint start = w.pos();
        const QPoint global = target->mapToGlobal(at);
        QCursor::setPos(global);
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, target->mapTo(&w, at));
        QCursor::setPos(global + QPoint(30, 20));
        QCoreApplication::processEvents();
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, w.mapFromGlobal(QCursor::pos()));
        EXPECT_EQ(w.pos(), c.drags ? start + QPoint(30, 20) : start) << c.where;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

// A click, however short, is no drag: nothing follows the pointer at the press or after the release.
TEST(Mouse, AClickWithoutAMoveStartsNoWindowMove)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    const struct
    {
        const char* where;
        QWidget* target;
        QPoint at;
    } cases[] = {{"background", w.surface(), QPoint(probe(w).PicGang(0)->x() - 3, 60)},
                 {"title", probe(w).PicTitle(), QPoint(3, 2)},
                 {"inside the frame", &w, QPoint(4, 60)}};
    for (const auto& c : cases) {
        const QPoint start = w.pos();
        const QPoint global = c.target->mapToGlobal(c.at);
        QCursor::setPos(global);
        const QPoint in = c.target->mapTo(&w, c.at);
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, in);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.where << ": a move began at the press";
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, in);
        QCursor::setPos(global + QPoint(30, 20));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.pos(), start) << c.where;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.where;
    }
}

// The press goes where a user's would: to the window's frame or to the surface inside it.
TEST(Mouse, TheFrameSizesTheWindowAndAPressJustInsideItMovesTheWindow)
{
    struct Case
    {
        QPoint at;                  // in the window, from its top left corner
        QPoint by;                  // the mouse's way while the button is down
        std::array<int, 4> changes; // left, top, width and height added to the window's geometry
    };
    // The mouse stays over the window: the offscreen cursor reports moves to the window under it only.
    for (const Case& c : {Case{{1, 60}, {20, 0}, {20, 0, -20, 0}}, Case{{4, 60}, {20, 5}, {20, 5, 0, 0}},
                          Case{{1, 1}, {10, 10}, {10, 10, -10, -10}},
                          Case{{-2, 60}, {-12, 0}, {0, 0, -12, 0}}, Case{{-5, 60}, {-12, 0}, {-12, 0, 0, 0}},
                          Case{{60, 1}, {0, 8}, {0, 8, 0, -8}}, Case{{60, 4}, {0, 8}, {0, 8, 0, 0}}}) {
        MixerWindowFixture f(VirtualMixer::speakers(2));
        FrmMxr& w = *f.window;
        const QRect before = w.geometry();
        const QPoint at(c.at.x() < 0 ? w.width() + c.at.x() : c.at.x(), c.at.y());
        const QPoint global = w.mapToGlobal(at);
        QCursor::setPos(global);
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at); // to the frame or the surface
        QCursor::setPos(global + c.by);
        QCoreApplication::processEvents();
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, w.mapFromGlobal(QCursor::pos()));
        const QRect g = w.geometry();
        const std::array<int, 4> changes{g.x() - before.x(), g.y() - before.y(), g.width() - before.width(),
                                         g.height() - before.height()};
        EXPECT_EQ(changes, c.changes) << at.x() << "," << at.y();
    }
}

TEST(Mouse, HoverHighlightsOneButtonUntilThreeSecondsAfterTheLastMove)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    const QColor lit = toQColor(SystemColor::Light3D), rest = toQColor(SystemColor::ButtonShadow);
    auto colours = [&] {
        return std::pair(probe(w).PicControl(0)->color(), probe(w).PicControl(1)->color());
    };
    ASSERT_EQ(colours(), std::pair(rest, rest));
    QTest::mouseMove(probe(w).PicControl(1), QPoint(3, 2));
    EXPECT_EQ(colours(), std::pair(rest, lit));
    QTest::mouseMove(probe(w).PicControl(0), QPoint(3, 2));
    EXPECT_EQ(colours(), std::pair(lit, rest));
    EXPECT_TRUE(probe(w).TmrLightsOut()->isActive());
    EXPECT_EQ(probe(w).TmrLightsOut()->interval(), 3000);
    QTest::mouseMove(probe(w).SldrVol(1)); // onto a strip: stays lit
    EXPECT_EQ(colours(), std::pair(lit, rest));
    fireTimer(probe(w).TmrLightsOut());
    EXPECT_EQ(colours(), std::pair(rest, rest));
    EXPECT_FALSE(probe(w).TmrLightsOut()->isActive());
    for (QWidget* clearing :
         {static_cast<QWidget*>(w.surface()), static_cast<QWidget*>(probe(w).PicTitle())}) {
        QTest::mouseMove(probe(w).PicControl(1), QPoint(3, 2));
        QTest::mouseMove(clearing, clearing == probe(w).PicTitle()
                                       ? QPoint(3, 2)
                                       : QPoint(probe(w).PicGang(0)->x() - 3, 60));
        EXPECT_EQ(colours(), std::pair(rest, rest));
    }
}

// --- Tool-tips -----------------------------------------------------------------------------------

TEST(ToolTips, NameTheLinesAndTheReadoutSaysMuteOnlyWithAMarker)
{
    struct Case
    {
        bool masterHasMute;
        QString masterReadout;
    };
    for (const Case& c : {Case{true, "Volume Control Readout/Mute"}, Case{false, "Volume Control Readout"}}) {
        auto d = VirtualMixer::speakers(1, true, false);
        if (!c.masterHasMute)
            std::erase_if(d.destinations[0].controls, [](const auto& k) { return k.type == kMute; });
        MixerWindowFixture f(std::move(d), true, [](Settings& s) { s.ShowToolTips = false; });
        FrmMxr& w = *f.window;
        auto tips = [&] {
            return std::vector<QString>{probe(w).ImgIcon(0)->toolTip(),    probe(w).SldrVol(0)->toolTip(),
                                        probe(w).lblVol(0)->toolTip(),     probe(w).lblVol(1)->toolTip(),
                                        probe(w).lblVol(2)->toolTip(),     probe(w).PicControl(0)->toolTip(),
                                        probe(w).PicControl(1)->toolTip(), probe(w).PicTitle()->toolTip(),
                                        probe(w).PicSpecial()->toolTip(),  w.tray()->tip()};
        };
        EXPECT_EQ(tips(), std::vector<QString>(10));
        w.action(Command::ShowToolTips)->trigger();
        EXPECT_TRUE(f.state.settings.ShowToolTips);
        EXPECT_TRUE(w.action(Command::ShowToolTips)->isChecked());
        EXPECT_EQ(tips(), (std::vector<QString>{"Volume Control", "Volume Control", c.masterReadout,
                                                "Wave Readout/Mute", "Treble Readout", "Mixer Menu",
                                                "Hide Mixer", "Move", "Advanced Control #1", "Sonabar"}));
        w.action(Command::ShowToolTips)->trigger();
        EXPECT_EQ(tips(), std::vector<QString>(10));
        EXPECT_FALSE(w.action(Command::ShowToolTips)->isChecked());
    }
}
