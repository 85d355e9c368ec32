#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "tools/FrmSettings.h"
#include "tools/ToolWindows.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::vector<int> shownStrips(const FrmMxr& w)
{
    std::vector<int> shown;
    for (int i = 0; i < FrmMxr::kStrips; ++i)
        if (probe(w).PicGang(i)->isVisibleTo(&w))
            shown.push_back(i);
    return shown;
}

} // namespace

TEST(MixerWindow, ShowsOneStripPerLineForEachSourceCount)
{
    struct Case
    {
        int sources;
        bool trebBass;
        std::vector<int> shown;
    };
    std::vector<int> all17(17);
    std::iota(all17.begin(), all17.end(), 0);
    for (const Case& c : {Case{0, false, {0}}, Case{3, false, {0, 1, 2, 3}}, Case{16, false, all17},
                          Case{16, true, [] {
                                   std::vector<int> v(19);
                                   std::iota(v.begin(), v.end(), 0);
                                   return v;
                               }()}}) {
        MixerWindowFixture f(VirtualMixer::speakers(c.sources, c.trebBass, c.trebBass), true,
                             [&](Settings& s) { s.ShowTrebBass = c.trebBass; });
        EXPECT_EQ(shownStrips(*f.window), c.shown) << c.sources << " sources";
        EXPECT_EQ(probe(*f.window).LastStrip(), c.shown.back());
    }
}

TEST(MixerWindow, SourceWithoutVolumeLeavesAnEmptySlot)
{
    auto d = VirtualMixer::speakers(3);
    d.destinations[0].sources[1].controls.clear();
    MixerWindowFixture f(std::move(d));
    EXPECT_EQ(shownStrips(*f.window), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(probe(*f.window).LastStrip(), 3);
    const int step = probe(*f.window).PicGang(3)->x() - probe(*f.window).PicGang(1)->x();
    EXPECT_NEAR(step, 2 * (probe(*f.window).PicGang(1)->x() - probe(*f.window).PicGang(0)->x()), 1);
}

TEST(MixerWindow, MasterWithoutMuteHasNoMarker)
{
    auto d = VirtualMixer::speakers(1);
    std::erase_if(d.destinations[0].controls, [](const auto& c) { return c.type == VirtualMixer::Mute; });
    MixerWindowFixture f(std::move(d));
    EXPECT_FALSE(probe(*f.window).ShpMute(0)->isVisibleTo(f.window.get()));
    EXPECT_FALSE(probe(*f.window).ChkMute(0)->isEnabled());
    EXPECT_TRUE(probe(*f.window).ShpMute(1)->isVisibleTo(f.window.get()));
}

TEST(MixerWindow, IconsFollowTheLineNames)
{
    MixerWindowFixture f(VirtualMixer::speakers(5, true, true), true,
                         [](Settings& s) { s.ShowTrebBass = true; });
    FrmMxr& w = *f.window;
    // Volume Control, Wave, MIDI, CD Audio, Line In, Microphone, treble, bass
    const int expected[] = {0, 1, 2, 3, 4, 5, 13, 14};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(probe(w).ImgIcon(i)->pixmap().toImage(), probe(w).ImgIconRes()[expected[i]].toImage()) << i;
}

TEST(MixerWindow, TheMasterOfASoundServerShowsTheSpeakersWhateverItsDescription)
{
    for (bool streams : {false, true}) {
        auto d = VirtualMixer::speakers(1);
        d.streamSources = streams;
        d.destinations[0].name = "Built-in Audio Analog Stereo";
        d.destinations[0].sources[0].name = "Firefox";
        MixerWindowFixture f(std::move(d));
        FrmMxr& w = *f.window;
        EXPECT_EQ(probe(w).ImgIcon(0)->pixmap().toImage(), probe(w).ImgIconRes()[streams ? 0 : 15].toImage())
            << streams;
        EXPECT_EQ(probe(w).ImgIcon(1)->pixmap().toImage(), probe(w).ImgIconRes()[15].toImage()) << streams;
    }
}

TEST(MixerWindow, DragWritesOnEveryScrollAndSpeedsUpOnChange)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    const auto id = f.controlId("Wave", VirtualMixer::Volume);
    probe(w).TmrRapid()->stop();
    probe(w).TmrRefresh()->setInterval(600);
    probe(w).SldrVol(1)->setSliderDown(true);
    for (int pos : {1000, 2000, 3000}) {
        probe(w).SldrVol(1)->setSliderPosition(pos);
        EXPECT_EQ(f.backend->values(id), (std::vector<std::uint32_t>{65535u - pos, 65535u - pos}));
    }
    EXPECT_EQ(f.backend->writes().size(), 3u);
    EXPECT_NE(probe(w).TmrRefresh()->interval(), 20);
    probe(w).SldrVol(1)->setSliderDown(false);
    EXPECT_EQ(probe(w).SldrVol(1)->value(), 3000);
    EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);
    EXPECT_TRUE(probe(w).TmrRapid()->isActive());
    EXPECT_EQ(probe(w).lblVol(1)->text(), "96");
}

TEST(MixerWindow, RefreshThatFindsNothingChangedWritesNothing)
{
    MixerWindowFixture f(VirtualMixer::speakers(4, true, true, true), true,
                         [](Settings& s) { s.ShowTrebBass = true; });
    f.backend->setValues(f.controlId("Wave", VirtualMixer::Volume), {30000, 30000});
    f.tick();
    f.tick();
    const std::size_t mark = f.backend->writes().size();
    for (int i = 0; i < 5; ++i)
        f.tick();
    EXPECT_EQ(f.writesSince(mark), 0);
}

TEST(MixerWindow, OutsideChangeReachesTheStripInOneTick)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    f.backend->setValues(f.controlId("MIDI", VirtualMixer::Volume), {65535 - 13100, 65535 - 13100});
    f.backend->setValues(f.controlId("MIDI", VirtualMixer::Mute), {1});
    f.tick();
    EXPECT_EQ(probe(w).SldrVol(2)->value(), 13100);
    EXPECT_EQ(probe(w).lblVol(2)->text(), "80");
    EXPECT_TRUE(probe(w).ChkMute(2)->isChecked());
    EXPECT_EQ(probe(w).ShpMute(2)->look(), MuteMarker::mutedLook());
}

TEST(MixerWindow, ChangedNotificationRunsATickAtOnce)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    f.backend->setValues(f.controlId("Wave", VirtualMixer::Volume), {0, 0}, true);
    EXPECT_EQ(probe(*f.window).SldrVol(1)->value(), 65535);
}

TEST(MixerWindow, TwoChannelLineShowsItsLouderChannelAndKeepsItsBalance)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    const auto id = f.controlId("Wave", VirtualMixer::Volume);
    f.backend->setValues(id, {30000, 30000});
    f.tick();
    f.backend->setValues(id, {0, 65535});
    f.tick();
    EXPECT_EQ(probe(*f.window).SldrVol(1)->value(), 0) << "the right channel alone moves the slider";
    EXPECT_EQ(f.backend->values(id), (std::vector<std::uint32_t>{0, 65535})) << "and nothing is written";
    EXPECT_TRUE(f.backend->writes().empty());
}

TEST(MixerWindow, MasterMuteReachesMenuAtTheNextRefreshNotAtTheClick)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    w.session().run(Command::Mute);
    EXPECT_EQ(f.backend->values(f.controlId("Volume Control", VirtualMixer::Mute)),
              std::vector<std::uint32_t>{1});
    EXPECT_FALSE(w.action(Command::Mute)->isChecked());
    EXPECT_EQ(probe(w).TmrRefresh()->interval(), 20);
    f.tick();
    EXPECT_TRUE(w.action(Command::Mute)->isChecked());
}

TEST(MixerWindow, LayoutKeepsTheNormalMinimumAndTheSliderHeightRule)
{
    MixerWindowFixture f(VirtualMixer::speakers(5));
    FrmMxr& w = *f.window;
    ASSERT_EQ(probe(w).LastStrip(), 5);
    w.resize(100 + probe(w).FrameWidth(), 116);
    EXPECT_EQ(w.clientWidth(), 147);
    EXPECT_EQ(probe(w).PicGang(0)->x(), 10);
    EXPECT_EQ(probe(w).PicGang(5)->x(), 115);
    w.resize(w.width(), 55 + probe(w).FrameWidth());
    EXPECT_EQ(probe(w).PicVol(0)->x(), -25);
    w.resize(w.width(), 56 + probe(w).FrameWidth());
    EXPECT_EQ(probe(w).PicVol(0)->x(), 0);
    EXPECT_EQ(probe(w).PicVol(0)->height(), 12);
    EXPECT_EQ(probe(w).lblVol(0)->y(), 36);
}

TEST(MixerWindow, NarrowingEntersSingleSliderModeAndWideningLeavesIt)
{
    MixerWindowFixture f(VirtualMixer::speakers(5));
    FrmMxr& w = *f.window;
    w.resize(30 + probe(w).FrameWidth(), w.height());
    EXPECT_TRUE(f.state.settings.SingleSliderMode);
    EXPECT_EQ(w.clientWidth(), 43);
    EXPECT_TRUE(probe(w).Selector(0)->isVisibleTo(&w));
    EXPECT_EQ(probe(w).Selector(0)->x(), 0);
    EXPECT_EQ(probe(w).Selector(1)->x(), 33);
    EXPECT_EQ(probe(w).PicGang(0)->x(), 11);
    EXPECT_EQ(probe(w).PicGang(1)->x(), -25);
    w.resize(300 + probe(w).FrameWidth(), w.height());
    EXPECT_FALSE(f.state.settings.SingleSliderMode);
    EXPECT_EQ(w.clientWidth(), 147);
    EXPECT_FALSE(probe(w).Selector(0)->isVisibleTo(&w));
}

TEST(MixerWindow, TinyAndPlayerSizeCommands)
{
    MixerWindowFixture f(VirtualMixer::speakers(2));
    FrmMxr& w = *f.window;
    w.session().run(Command::Tiny);
    EXPECT_TRUE(f.state.settings.SingleSliderMode);
    EXPECT_EQ(w.clientWidth(), 43);
    EXPECT_EQ(w.clientHeight(), 43);
    EXPECT_EQ(probe(w).PicVol(0)->x(), -25);
    w.session().run(Command::SizeToWinAmp);
    EXPECT_FALSE(f.state.settings.SingleSliderMode);
    EXPECT_EQ(w.size(), QSize(275, 116));
    EXPECT_TRUE(w.action(Command::SizeToWinAmp)->text().endsWith(QString::fromUtf8("  (×2)")));
    w.session().run(Command::SizeToWinAmp);
    EXPECT_EQ(w.size(), QSize(550, 232));
    EXPECT_TRUE(w.action(Command::SizeToWinAmp)->text().endsWith(QString::fromUtf8("  (×1)")));
}

TEST(MixerWindow, NewStreamAddsAStrip)
{
    auto d = VirtualMixer::speakers(1);
    MixerWindowFixture f(d);
    FrmMxr& w = *f.window;
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1}));
    auto& sources = f.backend->description().destinations[0].sources;
    VirtualMixer::Line music = VirtualMixer::source("Music");
    music.lineId = 0x9999;
    music.controls[0].id = 900;
    music.controls[1].id = 901;
    sources.push_back(music);
    f.tick();
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(probe(w).LblName(2)->text(), "Music");
    EXPECT_EQ(probe(w).SldrVol(2)->toolTip(), "Music") << "a new line gets its tool-tips";
    sources.erase(sources.begin());
    f.tick();
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1}));
    EXPECT_EQ(probe(w).LblName(1)->text(), "Music");
}

TEST(MixerWindow, ShowTrebBassAddsAndRemovesTheToneStripsAndLeavesNoSliderFocusedOnAHiddenOne)
{
    MixerWindowFixture f(VirtualMixer::speakers(2, true, true));
    FrmMxr& w = *f.window;
    QAction* item = w.action(Command::ShowTB);
    ASSERT_TRUE(item->isVisible());
    ASSERT_EQ(shownStrips(w), (std::vector<int>{0, 1, 2}));
    w.session().run(Command::ShowTB);
    EXPECT_TRUE(f.state.settings.ShowTrebBass);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(probe(w).LastStrip(), 4);

    probe(w).SldrVol(3)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(f.state.settings.SelectedSlider, 3);
    w.session().run(Command::ShowTB);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(probe(w).LastStrip(), 2);
    EXPECT_EQ(f.state.settings.SelectedSlider, 3);
    EXPECT_EQ(qobject_cast<StripSlider*>(QApplication::focusWidget()), nullptr);
    EXPECT_EQ(qobject_cast<StripSlider*>(w.focusWidget()), nullptr);
}

TEST(MixerWindow, LeavingSingleSliderModeLaysOutAlsoWhenTheWidthStaysTheSame)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    w.session().run(Command::SingleSliderMode);
    ASSERT_TRUE(f.state.settings.SingleSliderMode);
    w.resize(50 + probe(w).FrameWidth(), w.height()); // under the normal minimum 63: the mode stays
    ASSERT_TRUE(f.state.settings.SingleSliderMode);
    ASSERT_EQ(w.clientWidth(), 50);
    w.session().run(Command::SingleSliderMode);
    EXPECT_FALSE(f.state.settings.SingleSliderMode);
    EXPECT_EQ(w.clientWidth(), 63);
    EXPECT_EQ(probe(w).PicGang(0)->x(), 10);
    EXPECT_EQ(probe(w).PicGang(1)->x(), 31);
}

TEST(MixerWindow, ShowTrebBassNamesAStreamThatCameSinceTheLastTick)
{
    MixerWindowFixture f(VirtualMixer::speakers(1, true, true));
    FrmMxr& w = *f.window;
    VirtualMixer::Line music = VirtualMixer::source("Music");
    music.lineId = 0x9999;
    music.controls[0].id = 900;
    music.controls[1].id = 901;
    f.backend->description().destinations[0].sources.push_back(music);
    w.session().run(Command::ShowTB);
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(probe(w).LblName(2)->text(), "Music");
    EXPECT_EQ(probe(w).LblName(3)->text(), "Treble");
    EXPECT_EQ(probe(w).LblName(4)->text(), "Bass");
}

TEST(MixerWindow, ShowTrebBassFromTheSettingsWindowGivesItTheFocusBack)
{
    MixerWindowFixture f(VirtualMixer::speakers(1, true, true));
    FrmMxr& w = *f.window;
    w.session().run(Command::GSToolWin);
    QWidget* settingsWindow = w.tools().generalSettings();
    ASSERT_NE(settingsWindow, nullptr);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QCheckBox* box = settingsWindow->findChild<QCheckBox*>(QStringLiteral("Check1_8"));
    box->click();
    EXPECT_TRUE(f.state.settings.ShowTrebBass);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(shownStrips(w), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(QTest::qWaitForWindowActive(settingsWindow));
}

TEST(MixerWindow, MenuItemsTheirShortcutTextsAndWhatShowsAtStart)
{
    // No launcher, help or configuration file under the test's folders; version and device appended.
    MixerWindowFixture f(VirtualMixer::speakers(1));
    std::vector<std::string> items;
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& indent) {
        for (QAction* a : menu->actions()) {
            QString line = indent + (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (!a->isVisible())
                line += QStringLiteral(" [hidden]");
            else if (!a->isEnabled())
                line += QStringLiteral(" [disabled]");
            items.push_back(line.toStdString());
            if (a->menu())
                walk(a->menu(), indent + QStringLiteral("  "));
        }
    };
    walk(probe(*f.window).MnuPopUp(), {});
    const std::string version = QStringLiteral("%1.%2.%3")
                                    .arg(SONABAR_VERSION_MAJOR)
                                    .arg(SONABAR_VERSION_MINOR)
                                    .arg(SONABAR_VERSION_PATCH)
                                    .toStdString();
    const std::vector<std::string> expected = {
        "&About Sonabar " + version,
        "  &Sonabar Home-Page...",
        "  Send &Feedback...",
        "  &Help/About Sonabar... [hidden]",
        "  Control &Keys Info...",
        "  Reset to &Default Condition... [hidden]",
        "  -",
        "  &Device is Virtual Mixer...",
        "-",
        "&General Settings",
        "  &Multi-Select...\tF6",
        "  -",
        "  &Auto-Hide",
        "  Always &On-Top",
        "  Space Sliders &Evenly",
        "  Single Slide&r Mode",
        "  &Pointed Sliders",
        "  Show &Graduations",
        "  Show S&kin",
        "  Show &Tool-Tips",
        "  Show Treb/&Bass Sliders [hidden]",
        "  Re&verse Treb/Bass Logic [hidden]",
        "A&dvanced Settings",
        "  &Timed Mute...\tF7",
        "  &Background Color...\tF8",
        "  &Audio Profiles...\tF4",
        "  -",
        "  Media &Keys [hidden]", // offscreen: no keys to grab
        "  Show &Level Changes",
        "  Application &Icons",
#ifdef Q_OS_WIN // its notification area has no wheel
        "  Reverse Tray &Wheel [hidden]",
#else
        "  Reverse Tray &Wheel",
#endif
        "  I&nput Strip",
        "-",
        "&Launch [hidden]", // nothing under the fixture's launch root
        "  &Windows Volume Control... [hidden]",
        "  &Multimedia Properties... [hidden]",
        "  S&ounds Properties... [hidden]",
        "  Windows &Sound Recorder... [hidden]",
        "  Windows &CD Player... [hidden]",
        "  Windows Media &Player... [hidden]",
        "  Win&Amp... [hidden]",
        "&Output Device [hidden]", // the virtual mixer has one output
        "  - [hidden]",
        "  &Next Output\tCtrl+N [hidden]",
        "-",
        "&Show Mixer [disabled]",
        "&Hide Mixer",
        "&Tiny Mixer",
        "Size to Wi&nAmp  (×1) [hidden]",
        "-",
        "Advanced Control #&1\tF12 [hidden]",
        "- [hidden]",
        "&Mute",
        "Mute &Microphone\tCtrl+M [hidden]", // the virtual mixer has no input
        "&Quiet",
        "&Zero All Sliders",
        "-",
        "&Cancel This Menu",
        "&Exit && Close Sonabar",
    };
    EXPECT_EQ(items, expected);
}

// Without any sound tool the launch submenu would be empty and the device item would do nothing.
TEST(MixerWindow, NoSoundToolHidesTheLaunchMenuAndTheDeviceItemTellsTheDevice)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    FrmMxr& w = *f.window;
    EXPECT_FALSE(probe(w).MnuLaunch()->menuAction()->isVisible());
    w.action(Command::Product)->trigger();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (box = w.findChild<QMessageBox*>("MsgDeviceName")) != nullptr; }));
    EXPECT_TRUE(box->text().contains(QStringLiteral("Virtual Mixer")));
    box->close();

    // A volume control appears under the launch root: the submenu holds it.
#ifdef Q_OS_WIN
    const QString root = f.dir.path() + QStringLiteral("/root/windows/system32");
    const QString volumeControl = QStringLiteral("/SndVol.exe");
#else
    const QString root = f.dir.path() + QStringLiteral("/root/usr/bin");
    const QString volumeControl = QStringLiteral("/pavucontrol");
#endif
    ASSERT_TRUE(QDir().mkpath(root));
    QFile tool(root + volumeControl);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    probe(w).showLaunchers();
    EXPECT_TRUE(probe(w).MnuLaunch()->menuAction()->isVisible());
    EXPECT_TRUE(w.action(Command::WindowsVolumeControl)->isVisible());
}
