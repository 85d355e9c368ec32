// The real program under a real window manager (openbox), which frames, moves and activates its
// windows: what only shows where a window manager takes part.
#include "DesktopTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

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
        ASSERT_TRUE(session.startWindowManager()) << session.logs().toStdString();
        startSonabar();
        if (!ready())
            return;
        ASSERT_TRUE(activate(session.mainWindow()));
    }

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

// A drag still moves the window with the pointer; the window manager takes over at the first step.
TEST_F(WindowManagerE2E, ADragMovesTheWindowWithThePointer)
{
    const QRect before = mainGeometry();
    const QPoint grip = grips(before).front().second;
    const QPoint first(2, 1), by(50, 40);
    ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip) +
                                QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (const QPoint step : {first, by / 2, by}) {
        QThread::msleep(100);
        ASSERT_TRUE(session.xdotool(QStringList{QStringLiteral("mousemove")} + at(grip + step)));
    }
    QThread::msleep(100);
    ASSERT_TRUE(session.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] {
        const QPoint moved = mainGeometry().topLeft() - before.topLeft();
        return moved == by || moved == by - first;
    })) << "the window is at "
        << mainGeometry().x() << ", " << mainGeometry().y() << " from " << before.x() << ", " << before.y();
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

} // namespace
