#include "app/Startup.h"
#include "FrmMxrProbe.h"
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/ExtraConfigFile.h"
#include "core/Twips.h"
#include "extras/LanguageFile.h"
#include "extras/LanguageTable.h"
#include "extras/ProgramVersion.h"
#include "mixer/MixerDevice.h"
#include "mixer/VirtualMixer.h"
#include "tools/FrmTimer.h"
#include "tools/ToolWindows.h"
#include "tray/TrayIcon.h"
#include "window/FrmMxr.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripLayout.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

TEST(Startup, FailedChecksShowTheirTextAndLeaveTheConfigurationAlone)
{
    struct Case
    {
        void (*spoil)(VirtualMixer::Description&);
        const char* text;
    };
    const Case cases[] = {
        {[](VirtualMixer::Description& d) { d.numDevs = 0; }, MixerDevice::kNoMixerText},
        {[](VirtualMixer::Description& d) { d.openFails = true; }, MixerDevice::kOpenFailedText},
        {[](VirtualMixer::Description& d) { d.capsFails = true; }, MixerDevice::kCapsFailedText},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Sonabar.ini"));
        const QString legacy = dir.filePath(QStringLiteral("legacy.ini"));
        QFile(legacy).open(QIODevice::WriteOnly);
        QStringList shown;
        StartupHooks hooks;
        std::unique_ptr<VirtualMixer> backend;
        hooks.createBackend = [&] {
            auto d = VirtualMixer::speakers(1);
            c.spoil(d);
            backend = std::make_unique<VirtualMixer>(d);
            return backend.get();
        };
        hooks.showError = [&](const QString& t) { shown << t; };
        hooks.folders = [&] {
            QFile(dir.filePath(QLatin1String(DataFolder::kPortableMarker))).open(QIODevice::WriteOnly);
            return DataFolder({dir.path(), dir.filePath(QStringLiteral("user")), legacy});
        };
        EXPECT_EQ(runSonabar(*qApp, hooks), 1);
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.text)});
        EXPECT_FALSE(QFile::exists(ini)) << "nothing written";
        EXPECT_TRUE(QFile::exists(legacy)) << "the legacy file is not moved either";
    }
}

namespace {

constexpr QPoint kTimerWindowAt(200, 150);

FrmMxr* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<FrmMxr*>(w))
            return m;
    return nullptr;
}

WindowTwips inTwips(const QRect& r)
{
    const double tpp = twipsPerPixel();
    return {static_cast<float>(r.x() * tpp), static_cast<float>(r.y() * tpp),
            static_cast<float>(r.width() * tpp), static_cast<float>(r.height() * tpp)};
}

// The real program on a virtual mixer with a private data folder.
struct ProgramRun
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Sonabar.ini"));
    VirtualMixer* backend = nullptr;
    bool built = false;

    ~ProgramRun() { delete backend; }

    // Runs start-up and the event loop; onceBuilt runs once the first activation is over and must
    // lead to the unload, which ends the loop.
    int run(const std::function<void(FrmMxr&)>& onceBuilt)
    {
        StartupHooks hooks;
        hooks.createBackend = [this] {
            backend = new VirtualMixer(VirtualMixer::speakers(2));
            return backend;
        };
        hooks.showError = [](const QString& t) { ADD_FAILURE() << t.toStdString(); };
        hooks.folders = [this] {
            QFile(dir.filePath(QLatin1String(DataFolder::kPortableMarker))).open(QIODevice::WriteOnly);
            return DataFolder({dir.path(), dir.filePath(QStringLiteral("user")),
                               dir.filePath(QStringLiteral("legacy.ini"))});
        };
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            FrmMxr* w = mainWindow();
            if (!w || !probe(*w).FirstActivationDone())
                return;
            poll.stop();
            built = true;
            onceBuilt(*w);
        });
        poll.start();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { qApp->exit(99); });
        watchdog.start(15000);
        return runSonabar(*qApp, hooks);
    }

    QList<QByteArray> writtenLines() const
    {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>{};
    }
};

struct RunCase
{
    const char* name;
    bool withFile;
    QRect stored; // pixels; written in twips
    bool singleSlider;
    int lines = 44; // of the file written, cut there
};

Settings storedSettings(bool singleSlider)
{
    Settings s;
    ToolWindows::centreDefaultPositions(s);
    s.SpaceSlidersEvenly = true;
    s.ShowToolTips = false;
    s.SaveMarker = false;
    s.PointedSliders = true;
    s.SingleSliderMode = singleSlider;
    s.SelectedSlider = 2;
    s.TimedMuteHour = 7;
    s.TimedMuteMinute = 30;
    s.BackColor = 0x00336699;
    s.ColorWindowLeft = 1500;
    s.ProfileSlots[3] =
        Settings::defaultProfileSlot(3).replace(QStringLiteral("User Profile 3"), QStringLiteral("Abend"));
    return s;
}

} // namespace

// The whole life of the program: start-up applies the file, the exit command writes it back from the
// window as it is at that moment, and the event loop ends with the unload.
TEST(Startup, StoredGeometryAndSettingsComeBackAndTheExitWritesThemAgain)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const RunCase cases[] = {
        {"first run", false,
         QRect(QPoint((screen.width() - 460) / 2, (screen.height() - 116) / 2), QSize(460, 116)), false},
        {"stored", true, QRect(100, 80, 400, 130), false},
        // Single slider mode keeps the narrow width it gives the window: 43 client pixels.
        {"single slider", true, QRect(120, 60, 43 + 2 * FrmMxr::kBorder, 140), true},
        // The values before the cut are in effect: the position, but neither the size nor the settings.
        {"cut after the top", true, QRect(90, 70, 460, 116), false, 3},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun program;
        Settings expected;
        ToolWindows::centreDefaultPositions(expected);
        if (c.withFile) {
            expected = storedSettings(c.singleSlider);
            WindowTwips written = inTwips(c.stored);
            if (c.lines < 5) {
                written.Width = 1234;
                written.Height = 5678;
            }
            ASSERT_TRUE(SaveConfiguration(program.ini, expected, written));
            if (c.lines < 44) {
                QFile file(program.ini);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                const QList<QByteArray> all = file.readAll().split('\n');
                ASSERT_TRUE(file.resize(0));
                for (int k = 0; k < c.lines; ++k)
                    file.write(all[k] + '\n');
                expected = Settings{};
                ToolWindows::centreDefaultPositions(expected);
            }
        }

        QRect atExit;
        QSize frame; // what the platform's frame adds to the timer window
        const int result = program.run([&](FrmMxr& w) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.geometry(), c.stored) << "placed as stored, back from off-screen";
            EXPECT_EQ(w.app().settings, expected);
            EXPECT_EQ(w.action(Command::SingleSliderMode)->isChecked(), c.singleSlider);
            EXPECT_EQ(probe(w).Selector(0)->isVisible(), c.singleSlider);
            EXPECT_EQ(w.action(Command::SnapSlidersEvenly)->isChecked(), expected.SpaceSlidersEvenly);
            EXPECT_EQ(w.action(Command::ShowToolTips)->isChecked(), expected.ShowToolTips);
            EXPECT_EQ(probe(w).SldrVol(0)->toolTip().isEmpty(), !expected.ShowToolTips);
            EXPECT_EQ(w.action(Command::BackColor)->isChecked(),
                      expected.BackColor != Settings::kSystemButtonFace);
            EXPECT_EQ(w.action(Command::ResetDefault)->isVisible(), c.withFile);

            // The positions written must be the windows' own at the exit, not the ones read.
            w.move(w.pos() + QPoint(30, 20));
            w.session().run(Command::TimedMute);
            ASSERT_NE(w.tools().timedMute(), nullptr);
            w.tools().timedMute()->move(kTimerWindowAt);
            frame = w.tools().timedMute()->frameGeometry().size() - w.tools().timedMute()->size();
            atExit = w.geometry();
            w.action(Command::ExitAndCloseSonabar)->trigger();
            EXPECT_TRUE(probe(w).TmrKillMe()->isActive());
            for (QTimer* t : {probe(w).TmrRapid(), probe(w).TmrRefresh(), probe(w).TmrRepeatDelay(),
                              probe(w).TmrRepeat(), probe(w).TmrLightsOut(), probe(w).TmrAutoMute()})
                EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
            EXPECT_TRUE(w.isVisible()) << "the unload waits for TmrKillMe";
        });
        EXPECT_EQ(result, 0) << "the unload ends the event loop";
        ASSERT_TRUE(program.built);
        EXPECT_EQ(program.backend->calls(VirtualMixer::Close), 1);

        const QList<QByteArray> lines = program.writtenLines();
        ASSERT_EQ(lines.size(), 45) << "44 lines, each ended";
        EXPECT_TRUE(lines.back().isEmpty());
        EXPECT_EQ(lines[11], "True\r") << "SaveMarker";
        const WindowTwips twips = inTwips(atExit);
        const float geometry[] = {twips.Left, twips.Top, twips.Width, twips.Height};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(lines[1 + k], " " + QByteArray::number(qRound(geometry[k])) + " \r")
                << "line " << 2 + k;

        Settings written;
        WindowTwips read;
        EXPECT_TRUE(LoadConfiguration(program.ini, written, read).complete());
        EXPECT_EQ(read, twips);
        expected.SaveMarker = true;
        ToolWindows::centreUnshown(expected, frame); // the windows not shown, by the timer window's frame
        const double tpp = twipsPerPixel();
        expected.TimerWindowLeft = static_cast<std::int16_t>(qRound(kTimerWindowAt.x() * tpp));
        expected.TimerWindowTop = static_cast<std::int16_t>(qRound(kTimerWindowAt.y() * tpp));
        EXPECT_EQ(written, expected);
    }
}

// A close request from the desktop (ALT+F4 in most window managers) unloads the window: the shutdown
// runs as after the exit command's timer, and the program ends.
TEST(Startup, ACloseRequestFromTheDesktopRunsTheShutdown)
{
    ProgramRun program;
    QRect atClose;
    const int result = program.run([&](FrmMxr& w) {
        w.move(140, 90);
        atClose = w.geometry();
        w.windowHandle()->close();
    });
    EXPECT_EQ(result, 0) << "the unload ends the event loop";
    ASSERT_TRUE(program.built);
    EXPECT_EQ(program.backend->calls(VirtualMixer::Close), 1);
    const QList<QByteArray> lines = program.writtenLines();
    ASSERT_EQ(lines.size(), 45) << "the configuration file is written";
    EXPECT_EQ(lines[1], " " + QByteArray::number(qRound(inTwips(atClose).Left)) + " \r");
}

// The settings beyond the 44 lines come from Sonabar.conf and go back there at the exit; Sonabar.ini is
// written byte for byte as before, whatever they are. Reset to default removes both files.
TEST(Startup, SettingsBeyondTheIniLiveInSonabarConf)
{
    ProgramRun program;
    const QString conf = program.dir.filePath(QStringLiteral("Sonabar.conf"));
    Settings stored;
    ToolWindows::centreDefaultPositions(stored);
    stored.ShowToolTips = false;
    const QRect at(120, 80, 300, 116);
    ASSERT_TRUE(SaveConfiguration(program.ini, stored, inTwips(at)));
    QFile file(program.ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(SaveExtraSettings(conf, {true, true, false}));

    program.run([&](FrmMxr& w) {
        EXPECT_EQ(w.app().extras, (ExtraSettings{true, true, false}));
        EXPECT_TRUE(w.action(Command::MediaKeys)->isChecked());
        EXPECT_TRUE(w.action(Command::ShowLevelChanges)->isChecked());
        EXPECT_FALSE(w.action(Command::ApplicationIcons)->isChecked());
        for (Command c : {Command::MediaKeys, Command::ShowLevelChanges, Command::ApplicationIcons})
            w.session().run(c);
        w.session().run(Command::ExitAndCloseSonabar);
    });
    ASSERT_TRUE(program.built);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "Sonabar.ini as it was";
    file.close();
    ExtraSettings written{true, true, true};
    LoadExtraSettings(conf, written);
    EXPECT_EQ(written, (ExtraSettings{false, false, true}));

    ProgramRun again;
    QFile::copy(program.ini, again.ini);
    const QString againConf = again.dir.filePath(QStringLiteral("Sonabar.conf"));
    QFile::copy(conf, againConf);
    again.run([&](FrmMxr& w) {
        EXPECT_EQ(w.app().extras, (ExtraSettings{false, false, true}));
        EXPECT_FALSE(w.action(Command::MediaKeys)->isChecked());
        EXPECT_TRUE(w.action(Command::ResetDefault)->isVisible());
        // The reset asks first.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        w.session().run(Command::ResetDefault);
    });
    ASSERT_TRUE(again.built);
    EXPECT_FALSE(QFile::exists(again.ini));
    EXPECT_FALSE(QFile::exists(againConf));
}

// A Language.txt in the data folder at start: every target of every entry takes its caption, the menu
// items keep their shortcut texts, and the parts that first activation and the layout append follow.
TEST(Startup, TheLanguageFileReachesEveryTargetOfTheMainWindow)
{
    ProgramRun program;
    auto caption = [](int entry) { return QStringLiteral("@Ü%1 x@y").arg(entry); };
    auto shown = [&](int entry) { return caption(entry).replace(0, 1, u'&'); };
    QFile language(program.dir.filePath(QStringLiteral("Language.txt")));
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    language.write("free\r\nfree\r\nfree\r\n");
    for (int e = LanguageTable::kFirstEntry; e <= LanguageTable::kLastEntry; ++e)
        language.write(QStringLiteral("{%1} entry %2\r\n").arg(caption(e)).arg(e).toUtf8());
    language.close();

    const std::map<Command, QString> shortcuts = {
        {Command::GSToolWin, QStringLiteral("F6")},          {Command::TimedMute, QStringLiteral("F7")},
        {Command::BackColor, QStringLiteral("F8")},          {Command::OnOff, QStringLiteral("F12")},
        {Command::MuteMicrophone, QStringLiteral("Ctrl+M")}, {Command::NextOutput, QStringLiteral("Ctrl+N")}};
    const int result = program.run([&](FrmMxr& w) {
        const int treble = w.session().mixer().sourceCount() + 1;
        for (int e = LanguageTable::kFirstEntry; e <= LanguageTable::kLastEntry; ++e) {
            SCOPED_TRACE(e);
            const QString text = shown(e);
            for (const TextTarget& target : LanguageTable::targets(e)) {
                if (const Command* c = std::get_if<Command>(&target)) {
                    QString expected = text;
                    if (*c == Command::Product)
                        expected += QStringLiteral(" Virtual Mixer...");
                    else if (*c == Command::SizeToWinAmp)
                        expected += StripLayout::sizeMark(w.size());
                    else if (shortcuts.count(*c))
                        expected += QLatin1Char('\t') + shortcuts.at(*c);
                    EXPECT_EQ(w.action(*c)->text(), expected);
                } else if (const Submenu* m = std::get_if<Submenu>(&target)) {
                    const QMenu* menus[] = {probe(w).MnuAboutSonabar(), probe(w).MnuSettings(),
                                            probe(w).MnuAdvancedSettings(), probe(w).MnuLaunch(),
                                            probe(w).MnuOutputDevice()};
                    EXPECT_EQ(menus[static_cast<int>(*m)]->title(),
                              *m == Submenu::AboutSonabar
                                  ? text + QLatin1Char(' ') + ProgramVersion::current().text()
                                  : text);
                } else if (const UiTextField* f = std::get_if<UiTextField>(&target)) {
                    // Entries 34 and 35 also caption a menu item; their tool-tip words show no access key.
                    const bool tipOfAMenuEntry = e == 34 || e == 35;
                    EXPECT_EQ(w.app().texts.**f, tipOfAMenuEntry ? withoutAccessKeys(text) : text);
                } else if (const LineName* n = std::get_if<LineName>(&target)) {
                    const int strip = *n == LineName::Treble ? treble : treble + 1;
                    EXPECT_EQ(probe(w).LblName(strip)->text(), text);
                    EXPECT_EQ(probe(w).SldrVol(strip)->toolTip(), text) << "tool-tips show the new name";
                } else if (std::holds_alternative<WinAmpCaptionBase>(target)) {
                    EXPECT_EQ(probe(w).WinAmpCaptionBase(), text);
                }
            }
        }
        EXPECT_EQ(probe(w).lblVol(0)->toolTip(), probe(w).LblName(0)->text() + QLatin1Char(' ') + shown(56) +
                                                     QLatin1Char('/') + withoutAccessKeys(shown(35)));
        EXPECT_EQ(w.tray()->tip(), shown(57));
        w.session().run(Command::ExitAndCloseSonabar);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(program.built);
}
