// A start with the mixer hidden (as the last run left it) on a desktop with a session bus where no
// StatusNotifierItem watcher runs: the bus's answer comes after the start, and the window must come
// back when there is no XEmbed tray either, and stay hidden behind the icon when there is one.
#include "DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// Sonabar.ini of a run that hid its mixer in a real tray and quit.
QByteArray hiddenSettings()
{
    DesktopSession first;
    if (!first.startDisplay() || !first.startTray() || !first.startSound() || !first.startSonabar() ||
        !first.waitForMainWindow() || !first.focusMainWindow() || !first.key(QStringLiteral("space")) ||
        !DesktopSession::waitUntil([&] { return !first.x().viewable(first.mainWindow()); }))
        return {};
    if (first.runSonabar({QStringLiteral("--quit")}).exitCode != 0)
        return {};
    // It quits with its icon in the tray: that end, too, is a clean one.
    const std::optional<int> ended = first.sonabar().waitExit(DesktopSession::kWaitMs);
    if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0) {
        ADD_FAILURE() << "the first run did not end cleanly: wait status " << ended.value_or(-1) << "\n"
                      << first.logs().toStdString();
        return {};
    }
    QFile ini(first.programFolder() + QStringLiteral("/Sonabar.ini"));
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}

class HiddenStartE2E : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (const QString missing = DesktopSession::missingProgram(true); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!SessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        const QByteArray settings = hiddenSettings();
        ASSERT_FALSE(settings.isEmpty()) << "the first run left no settings with the mixer hidden";
        ASSERT_TRUE(QDir().mkpath(session.programFolder()));
        QFile ini(session.programFolder() + QStringLiteral("/Sonabar.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly) && ini.write(settings) == settings.size());
        ini.close();
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        if (GetParam())
            ASSERT_TRUE(session.startTray()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(session.startBus()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
    }

    DesktopSession session;
};

TEST_P(HiddenStartE2E, TheWindowComesBackOnlyWithoutATray)
{
    const bool tray = GetParam();
    if (tray) {
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return session.trayIcon() != 0; }))
            << "no icon embedded in the tray\n"
            << session.logs().toStdString();
        QTest::qWait(500);
        ASSERT_NE(session.mainWindow(), 0u);
        EXPECT_FALSE(session.x().viewable(session.mainWindow())) << "the icon is there to bring it back";
    } else {
        EXPECT_TRUE(session.waitForMainWindow()) << "nothing could bring the hidden window back\n"
                                                 << session.logs().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Trays, HiddenStartE2E, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "XEmbedTray" : "NoTray"; });

} // namespace
