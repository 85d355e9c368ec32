// The real program under a real window manager (openbox), which frames, moves and activates its
// windows: what only shows where a window manager takes part.
#include "DesktopTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

class WindowManagerE2E : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!ready())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            GTEST_SKIP() << "openbox is not installed";
        if (withTray()) {
            if (const QString missing = DesktopSession::missingProgram(true); !missing.isEmpty())
                GTEST_SKIP() << missing.toStdString() << " is not installed";
            ASSERT_TRUE(session.startTray()) << session.logs().toStdString();
        }
        ASSERT_TRUE(session.startWindowManager()) << session.logs().toStdString();
        startSonabar();
        if (!ready())
            return;
        ASSERT_TRUE(activate(session.mainWindow()));
    }

    virtual bool withTray() const { return false; }

    bool activate(DesktopSession::WindowId w)
    {
        return session.xdotool(
                   {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w)}) &&
               DesktopSession::waitUntil([&] { return session.x().inputFocus() == w; });
    }
    static QStringList at(QPoint p) { return {QString::number(p.x()), QString::number(p.y())}; }
    QRect mainGeometry() const { return session.x().geometry(session.mainWindow()); }
    DesktopSession::WindowId named(const QString& name) const
    {
        return session.x().findTopLevel(
            [&](DesktopSession::WindowId w) { return session.x().name(w) == name; });
    }
    // Opens a tool window by its key, waits until it has the focus, and closes it with ENTER (its OK).
    void openAndClose(const char* key, const QString& name)
    {
        ASSERT_TRUE(session.key(QString::fromLatin1(key)));
        ASSERT_TRUE(DesktopSession::waitUntil([&] {
            return named(name) && session.x().inputFocus() == named(name);
        })) << name.toStdString();
        QThread::msleep(300); // framed and settled where it opens
        ASSERT_TRUE(session.key(QStringLiteral("Return")));
        ASSERT_TRUE(
            DesktopSession::waitUntil([&] { return !named(name) || !session.x().viewable(named(name)); }));
    }
    // Ends the program with SHIFT+F4 from the mixer; the lines of the Sonabar.ini it wrote.
    QList<QByteArray> exitAndRead()
    {
        EXPECT_TRUE(activate(session.mainWindow()));
        EXPECT_TRUE(session.key(QStringLiteral("shift+F4")));
        EXPECT_TRUE(session.sonabar().waitExit(DesktopSession::kWaitMs).has_value());
        QFile ini(session.programFolder() + QStringLiteral("/Sonabar.ini"));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll().split('\n') : QList<QByteArray>{};
    }

    // Writes these lines back as the next start's Sonabar.ini.
    void writeIni(const QList<QByteArray>& lines)
    {
        QFile ini(session.programFolder() + QStringLiteral("/Sonabar.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(ini.write(lines.join('\n')), 0);
    }
    // Line n (1-based) of a file's lines with its value replaced, its line end kept.
    static void setLine(QList<QByteArray>& lines, int n, const QByteArray& value)
    {
        QByteArray& line = lines[n - 1];
        line = value + (line.endsWith('\r') ? QByteArray("\r") : QByteArray());
    }
    static double number(const QByteArray& line) { return line.trimmed().toDouble(); }
    // Where a window's frame (or the window itself, unframed) stands among the top-level windows: a
    // higher one is above; -1 when it is not there.
    int stackingIndex(DesktopSession::WindowId w) const
    {
        const std::vector<DesktopSession::WindowId> tops = session.x().topLevels();
        for (std::size_t i = 0; i < tops.size(); ++i) {
            const std::vector<DesktopSession::WindowId> inside = session.x().descendants(tops[i]);
            if (tops[i] == w || std::find(inside.begin(), inside.end(), w) != inside.end())
                return static_cast<int>(i);
        }
        return -1;
    }
    // The mixer's menu opened one way, and one of its items chosen by its mnemonic. A menu can map a
    // moment before it holds the keyboard; a key sent in between goes elsewhere, so the mnemonic is sent
    // again until the menu takes it.
    void chooseFromMenu(const std::function<bool()>& open, const QString& mnemonic)
    {
        ASSERT_TRUE(open());
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() != 0; })) << "no menu";
        bool closed = false;
        for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
            ASSERT_TRUE(session.key(mnemonic));
            closed = DesktopSession::waitUntil([this] { return session.popupMenu() == 0; }, 1000);
        }
        ASSERT_TRUE(closed) << "the menu stayed open";
    }

    // Whether done() holds without a break for quietMs, within the session's wait.
    static bool holdsFor(const std::function<bool()>& done, int quietMs)
    {
        QElapsedTimer quiet;
        quiet.start();
        return DesktopSession::waitUntil([&] {
            if (!done())
                quiet.restart();
            return quiet.elapsed() >= quietMs;
        });
    }
};

// Where a press moves the window: the title picture between the two buttons (3 pixels of frame, then
// rows 2 to 6 of the client area) and the background left of the strips.
std::vector<std::pair<const char*, QPoint>> grips(const QRect& window)
{
    return {{"title", QPoint(window.x() + window.width() / 2, window.y() + 3 + 4)},
            {"background", QPoint(window.x() + 20, window.y() + 60)}};
}

// xdotool's click holds the button for no time at all, as a touch pad's tap does: the window manager
// must not be left moving the window with the pointer.
TEST_F(WindowManagerE2E, AQuickClickLeavesTheWindowWhereItIs)
{
    const QRect before = mainGeometry();
    for (const auto& [where, grip] : grips(before)) {
        for (int trial = 0; trial < 3; ++trial) {
            ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip) +
                                        QStringList{QStringLiteral("click"), QStringLiteral("1")}));
            QThread::msleep(100);
            ASSERT_TRUE(
                session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip + QPoint(60, 150))));
            QThread::msleep(300); // a window manager's move follows at once
            EXPECT_EQ(mainGeometry(), before)
                << where << ", trial " << trial << ": the window followed the pointer";
            if (mainGeometry() != before) {
                ASSERT_TRUE(session.xdotool({QStringLiteral("click"), QStringLiteral("1")})); // ends the move
                ASSERT_TRUE(
                    session.xdotool({QStringLiteral("windowmove"), QString::number(session.mainWindow()),
                                     QString::number(before.x()), QString::number(before.y())}));
            }
        }
    }
}

// A drag moves the window with the pointer from where the button went down, whatever the pointer's
// first step: the window manager takes over there and the grab keeps its offset.
TEST_F(WindowManagerE2E, ADragMovesTheWindowWithThePointer)
{
    const QPoint by(120, 90);
    for (const QPoint first : {QPoint(1, 0), QPoint(10, 4), QPoint(40, 30), QPoint(80, 60)}) {
        ASSERT_TRUE(activate(session.mainWindow()));
        const QRect before = mainGeometry();
        const QPoint grip = grips(before).front().second;
        ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip) +
                                    QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
        for (const QPoint step : {first, by}) {
            QThread::msleep(150);
            ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip + step)));
        }
        QThread::msleep(150);
        ASSERT_TRUE(session.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        EXPECT_TRUE(holdsFor([&] { return mainGeometry().topLeft() - before.topLeft() == by; }, 300))
            << "first step " << first.x() << ", " << first.y() << ": the window is at " << mainGeometry().x()
            << ", " << mainGeometry().y() << " from " << before.x() << ", " << before.y();
    }
}

// Auto-Hide turned off in the general settings window shows the mixer, and the settings window keeps
// the focus once the window manager has activated the shown mixer.
TEST_F(WindowManagerE2E, AutoHideTurnedOffInTheSettingsWindowLeavesItTheFocus)
{
    ASSERT_TRUE(session.key(QStringLiteral("F6")));
    const auto settings = [this] {
        return session.x().findTopLevel([this](DesktopSession::WindowId w) {
            return session.x().name(w) == QStringLiteral("General Settings");
        });
    };
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        return settings() && session.x().inputFocus() == settings();
    })) << session.logs().toStdString();
    ASSERT_TRUE(session.key(QStringLiteral("alt+a")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return !session.x().viewable(session.mainWindow()); }))
        << "Auto-Hide on hides the mixer at once";
    ASSERT_TRUE(session.key(QStringLiteral("alt+a")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.mainWindowShown(); }));
    EXPECT_TRUE(holdsFor([&] { return session.x().inputFocus() == settings(); }, 1000))
        << "the focus is on " << session.x().name(session.x().inputFocus()).toStdString();
}

// The first file holds where a tool window never shown in that run will really open (the settings
// window's frame tells how the window manager frames them): opened there and closed, it stores the same.
TEST_F(WindowManagerE2E, AToolWindowOpensWhereTheFileSaysItWill)
{
    openAndClose("F6", QStringLiteral("General Settings"));
    const QList<QByteArray> first = exitAndRead();
    ASSERT_GE(first.size(), 20);
    startSonabar();
    ASSERT_TRUE(activate(session.mainWindow()));
    openAndClose("F7", QStringLiteral("Timed Mute"));
    const QList<QByteArray> second = exitAndRead();
    ASSERT_GE(second.size(), 20);
    // Lines 19 and 20: TimerWindowLeft and TimerWindowTop, in twips.
    EXPECT_EQ(second[18], first[18]);
    EXPECT_EQ(second[19], first[19]);
}

// The first file of a run that shows no tool window (so no frame was seen) holds where the windows then
// really open: the window manager told the frame before any was shown.
TEST_F(WindowManagerE2E, TheFirstFileHoldsWhereUnshownToolWindowsWillOpen)
{
    const QList<QByteArray> first = exitAndRead();
    ASSERT_GE(first.size(), 33);
    startSonabar();
    // Each window's key and name, and the line of its left position in twips (its top follows).
    const std::vector<std::tuple<const char*, QString, int>> windows = {
        {"F7", QStringLiteral("Timed Mute"), 19}, {"F6", QStringLiteral("General Settings"), 28}};
    for (const auto& [key, name, line] : windows) {
        ASSERT_TRUE(activate(session.mainWindow())) << "the keys go to the mixer";
        openAndClose(key, name);
    }
    const QList<QByteArray> second = exitAndRead();
    ASSERT_GE(second.size(), 33);
    for (const auto& [key, name, line] : windows) {
        EXPECT_EQ(second[line - 1], first[line - 1]) << name.toStdString() << " left";
        EXPECT_EQ(second[line], first[line]) << name.toStdString() << " top";
    }
}

// X repeats a held key as a release and a press for each repeat; the command runs once, at the real
// release.
TEST_F(WindowManagerE2E, AHeldKeyRunsItsCommandOnce)
{
    session.x().setAutoRepeat(true);
    ASSERT_TRUE(session.x().autoRepeat());
    const std::optional<bool> mutedBefore = session.sound().sinkMuted();
    ASSERT_TRUE(mutedBefore.has_value());
    const QPoint start = mainGeometry().topLeft();
    struct Case
    {
        QString modifier, key;
        std::function<bool()> unchanged, doneOnce;
    };
    const std::vector<Case> cases = {
        {QString(), QStringLiteral("F11"), [&] { return session.sound().sinkMuted() == mutedBefore; },
         [&] { return session.sound().sinkMuted() == !*mutedBefore; }},
        {QStringLiteral("alt"), QStringLiteral("Right"), [&] { return mainGeometry().topLeft() == start; },
         [&] { return mainGeometry().topLeft() == start + QPoint(1, 0); }},
    };
    for (const Case& c : cases) {
        QStringList down, up{QStringLiteral("keyup"), c.key};
        if (!c.modifier.isEmpty()) {
            down << QStringLiteral("keydown") << c.modifier;
            up << QStringLiteral("keyup") << c.modifier;
        }
        ASSERT_TRUE(session.xdotool(down << QStringLiteral("keydown") << c.key));
        QElapsedTimer held;
        held.start();
        bool steady = true;
        while (held.elapsed() < 1000 && steady) {
            steady = c.unchanged();
            QThread::msleep(20);
        }
        QThread::msleep(std::max<qint64>(0, 1000 - held.elapsed()));
        ASSERT_TRUE(session.xdotool(up));
        EXPECT_TRUE(steady) << c.key.toStdString() << " ran its command while held";
        EXPECT_TRUE(holdsFor(c.doneOnce, 500)) << c.key.toStdString() << " did not run its command once";
    }
}

// Single slider mode saved: the next start under a window manager is FrameWidth + 43 = 49 pixels wide,
// and saves that width; also when the file still holds a wider window.
TEST_F(WindowManagerE2E, SingleSliderModeStartsAtItsOwnWidth)
{
    ASSERT_TRUE(session.key(QStringLiteral("ctrl+r")));
    ASSERT_TRUE(holdsFor([&] { return mainGeometry().width() == 49; }, 300));
    const QList<QByteArray> single = exitAndRead();
    ASSERT_GE(single.size(), 44);
    QList<QByteArray> wide = single;
    setLine(wide, 4, " 6900 "); // 460 pixels
    for (const auto& [what, lines] :
         {std::pair{"saved in single slider mode", single}, std::pair{"saved wide", wide}}) {
        writeIni(lines);
        startSonabar();
        EXPECT_TRUE(holdsFor([&] { return mainGeometry().width() == 49; }, 1000))
            << what << ": the window is " << mainGeometry().width() << " pixels wide";
        const QList<QByteArray> saved = exitAndRead();
        ASSERT_GE(saved.size(), 44);
        EXPECT_EQ(number(saved[3]), 49 * 15) << what << ": " << saved[3].toStdString();
    }
}

// A tool-window position the file does not give (a damaged line and all after it) or one off every
// screen falls back to the default a first run stores: centred by the framed window's size.
TEST_F(WindowManagerE2E, ADamagedOrUnreachableToolWindowPositionFallsBackToTheDefault)
{
    const QList<QByteArray> first = exitAndRead();
    ASSERT_GE(first.size(), 44);
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, QByteArray>> lines;
        bool open;
    };
    const std::vector<Case> cases = {
        {"letters on line 20, not shown", {{20, "abc"}}, false},
        {"letters on line 20, shown", {{20, "abc"}}, true},
        {"off every screen, shown", {{19, "-30000 "}, {20, "-30000 "}}, true},
    };
    for (const Case& c : cases) {
        QList<QByteArray> damaged = first;
        for (const auto& [n, value] : c.lines)
            setLine(damaged, n, value);
        writeIni(damaged);
        startSonabar();
        ASSERT_TRUE(activate(session.mainWindow()));
        if (c.open)
            openAndClose("F7", QStringLiteral("Timed Mute"));
        const QList<QByteArray> saved = exitAndRead();
        ASSERT_GE(saved.size(), 44) << c.what;
        // Lines 19 and 20: TimerWindowLeft and TimerWindowTop, in twips.
        EXPECT_EQ(saved[18], first[18]) << c.what;
        EXPECT_EQ(saved[19], first[19]) << c.what;
    }
}

// A tool window asks for no minimise or maximise (openbox offers them all the same); one minimised
// comes back, raised and active, with its key.
TEST_F(WindowManagerE2E, AMinimisedToolWindowComesBackWithItsKey)
{
    const std::vector<std::pair<const char*, QString>> windows = {{"F4", QStringLiteral("Audio Profiles")},
                                                                  {"F6", QStringLiteral("General Settings")},
                                                                  {"F7", QStringLiteral("Timed Mute")},
                                                                  {"F8", QStringLiteral("Back Color")}};
    for (const auto& [key, name] : windows) {
        ASSERT_TRUE(activate(session.mainWindow()));
        ASSERT_TRUE(session.key(QString::fromLatin1(key)));
        ASSERT_TRUE(DesktopSession::waitUntil([&] {
            return named(name) && session.x().inputFocus() == named(name);
        })) << name.toStdString();
        const DesktopSession::WindowId tool = named(name);
        // _MOTIF_WM_HINTS: flags, functions, decorations, ...; the functions are given (flag 1), and
        // neither all (1), nor minimise (8), nor maximise (16).
        const std::vector<unsigned long> motif = session.x().values(tool, "_MOTIF_WM_HINTS");
        ASSERT_GE(motif.size(), 2u) << name.toStdString();
        EXPECT_TRUE(motif[0] & 1) << name.toStdString();
        EXPECT_EQ(motif[1] & (1 | 8 | 16), 0u) << name.toStdString() << " functions " << motif[1];
        ASSERT_TRUE(session.xdotool({QStringLiteral("windowminimize"), QString::number(tool)}));
        QThread::msleep(300);
        ASSERT_TRUE(activate(session.mainWindow()));
        ASSERT_TRUE(session.key(QString::fromLatin1(key)));
        EXPECT_TRUE(DesktopSession::waitUntil([&] {
            return session.x().viewable(tool) && session.x().inputFocus() == tool &&
                   stackingIndex(tool) > stackingIndex(session.mainWindow());
        })) << name.toStdString()
            << " stayed minimised";
        ASSERT_TRUE(session.key(QStringLiteral("Escape")));
        (void)DesktopSession::waitUntil([&] { return !session.x().viewable(tool); }, 2000);
    }
}

// With Always On-Top on, the program's own message box and tool windows stay above the mixer.
TEST_F(WindowManagerE2E, TheResetQuestionAndToolWindowsStayAboveAnOnTopMixer)
{
    exitAndRead(); // the reset item is there when a file is
    startSonabar();
    ASSERT_TRUE(activate(session.mainWindow()));
    ASSERT_TRUE(session.key(QStringLiteral("ctrl+o")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        const std::vector<QString> state = session.x().atoms(session.mainWindow(), "_NET_WM_STATE");
        return std::count(state.begin(), state.end(), QStringLiteral("_NET_WM_STATE_ABOVE")) > 0;
    })) << "Always On-Top did not reach the window manager";
    const auto above = [&](const QString& name) {
        return DesktopSession::waitUntil([&] {
            return named(name) && session.x().viewable(named(name)) &&
                   stackingIndex(named(name)) > stackingIndex(session.mainWindow());
        });
    };
    ASSERT_TRUE(session.key(QStringLiteral("F7")));
    EXPECT_TRUE(above(QStringLiteral("Timed Mute"))) << "the tool window is under the mixer";
    ASSERT_TRUE(activate(session.mainWindow())); // and raised: the question opens over it
    ASSERT_TRUE(session.key(QStringLiteral("F10")));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.popupMenu() != 0; })) << "no menu";
    QThread::msleep(300);                          // the menu holds the keyboard
    ASSERT_TRUE(session.key(QStringLiteral("a"))); // "&About Sonabar"
    QThread::msleep(300);
    // "Reset to &Default Condition...", the first of two items with that mnemonic ("&Device is"): the
    // key selects it, ENTER chooses it.
    ASSERT_TRUE(session.key(QStringLiteral("d")));
    QThread::msleep(300);
    ASSERT_TRUE(session.key(QStringLiteral("Return")));
    const QString question = QStringLiteral("Reset Sonabar to all original-default settings?");
    EXPECT_TRUE(above(question)) << "the reset question is under the mixer";
    if (named(question)) {
        ASSERT_TRUE(activate(named(question)));
        ASSERT_TRUE(session.key(QStringLiteral("n")));
    }
}

// Hide Mixer from a pop-up menu leaves the selected strip where it was, as SPACE does.
class WindowManagerTrayE2E : public WindowManagerE2E
{
protected:
    bool withTray() const override { return true; }
};

TEST_F(WindowManagerTrayE2E, HideMixerFromAMenuKeepsTheSelectedStrip)
{
    QList<QByteArray> lines = exitAndRead();
    ASSERT_GE(lines.size(), 44);
    setLine(lines, 16, " 1 "); // SelectedSlider: the first stream's strip
    const auto trayIcon = [&] { return session.x().geometry(session.trayIcon()).center(); };
    const std::vector<std::pair<const char*, std::function<bool()>>> routes = {
        {"F10", [&] { return session.key(QStringLiteral("F10")); }},
        {"background", [&] { return session.click(grips(mainGeometry()).back().second, 3); }},
        {"tray", [&] { return session.click(trayIcon(), 3); }},
    };
    for (const auto& [route, open] : routes) {
        writeIni(lines);
        startSonabar();
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.trayIcon() != 0; })) << "no tray icon";
        ASSERT_TRUE(activate(session.mainWindow()));
        chooseFromMenu(open, QStringLiteral("h")); // "&Hide Mixer"
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return !session.x().viewable(session.mainWindow()); }))
            << route;
        ASSERT_TRUE(session.click(trayIcon(), 1));
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.mainWindowShown(); })) << route;
        const QList<QByteArray> saved = exitAndRead();
        ASSERT_GE(saved.size(), 44) << route;
        EXPECT_EQ(number(saved[15]), 1) << "after a hide from the " << route << " menu";
    }
}

} // namespace
