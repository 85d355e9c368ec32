// Sonabar's tray icon on GNOME Shell with its AppIndicator extension, on X11 (Xvfb) and on headless
// Wayland: the icon shows in the top bar, the menu the shell draws is ours and works, the middle button
// and the left double click (the shell keeps a single click for the menu) reach the program, the
// wheel steps the level the turned way, the shell shows a notice for every level change, and the icon
// comes every time the program starts with the shell.
#include "DBusMenuClient.h"
#include "DesktopSession.h"
#include "GnomeShell.h"
#include "ScreenPixels.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using Backend = GnomeShell::Backend;

constexpr int kBarHeight = 32;
// The top bar's right half (the icons), away from the clock in its middle.
const QRect kIconStrip(GnomeShell::kWidth / 2 + 120, 0, GnomeShell::kWidth / 2 - 120, kBarHeight);
// Below the icon, where its menu opens.
QRect menuArea(QPoint icon)
{
    return QRect(icon.x() - 150, kBarHeight + 4, 300, 200);
}

// Where the shell shows a notice: under the clock.
const QRect kBanner(GnomeShell::kWidth / 2 - 220, kBarHeight, 440, 110);
// The grey of the shell's notices, which fills most of one.
bool noticeOnScreen(const QImage& area)
{
    constexpr int kMinPixels = 15000;
    return ScreenPixels::count(area, [](QRgb c) {
               return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= 55 && qRed(c) <= 70;
           }) >= kMinPixels;
}

class GnomeShellE2E : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        if (const QString missing = GnomeShell::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (GetParam() == Backend::X11) {
            ASSERT_TRUE(session.startDisplay({GnomeShell::kWidth, GnomeShell::kHeight}))
                << session.logs().toStdString();
        }
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(session.pactl(
            {QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")}));
        ASSERT_TRUE(session.startBus({shell.serviceFolder()})) << session.logs().toStdString();
        ASSERT_TRUE(shell.start(GetParam())) << logs().toStdString();
        before = shell.grab(kIconStrip);
        ASSERT_TRUE(
            monitor.start({QStringLiteral("dbus-monitor"), QStringLiteral("--address"),
                           session.bus().address(), QStringLiteral("interface='com.canonical.dbusmenu'"),
                           QStringLiteral("interface='org.kde.StatusNotifierItem'"),
                           QStringLiteral("interface='org.freedesktop.Notifications'")},
                          session.environment(), dir.filePath(QStringLiteral("monitor.log"))));
        ASSERT_TRUE(
            DesktopSession::waitUntil([this] { return calls().contains(QLatin1String("NameAcquired")); }));
    }

    void TearDown() override
    {
        monitor.end();
        session.stopSonabar();
    }

    void startSonabar()
    {
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return mixerShown(); })) << logs().toStdString();
    }

    bool mixerShown() { return shell.windowShown(QStringLiteral("Sonabar")); }

    QString logs() const { return shell.log() + session.logs(); }
    // The calls the shell made to Sonabar's item and menu, as text.
    QString calls() const { return QString::fromLatin1(monitor.log().toLatin1().replace('\0', ' ')); }

    // Where the top bar shows what it did not show before Sonabar came: the icon.
    QRect iconArea()
    {
        const QImage now = shell.grab(kIconStrip);
        if (now.size() != before.size())
            return {};
        QRect area;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    area |= QRect(x, y, 1, 1);
        return area.translated(kIconStrip.topLeft());
    }

    QPoint waitForIcon()
    {
        QRect icon;
        const bool shown = DesktopSession::waitUntil([&] {
            icon = iconArea();
            return icon.width() >= 12 && icon.height() >= 12;
        });
        EXPECT_TRUE(shown) << "no icon in the top bar\n" << logs().toStdString();
        // The shell fills the icon's menu once it has read our layout; a click before opens nothing.
        EXPECT_TRUE(DesktopSession::waitUntil([this] {
            return calls().contains(QLatin1String("member=GetLayout"));
        })) << "the shell never read our menu";
        EXPECT_LE(icon.width(), 40) << "only the icon changed";
        return icon.center();
    }

    // Sonabar's bus name as the extension lists its item ("name/path" or "name@/path").
    QString itemService()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierWatcher")
            << QStringLiteral("RegisteredStatusNotifierItems");
        const QDBusMessage reply = shell.bus().call(get, QDBus::Block, 5000);
        const QStringList items =
            reply.arguments().isEmpty()
                ? QStringList()
                : reply.arguments().constFirst().value<QDBusVariant>().variant().toStringList();
        return items.isEmpty()
                   ? QString()
                   : items.constFirst().section(QLatin1Char('/'), 0, 0).section(QLatin1Char('@'), 0, 0);
    }

    // How many Down keys reach the top-level item of that label in the shell's drawing of our menu: it
    // leaves out separators and hidden items, and the keys skip disabled ones.
    int downsTo(const QString& label)
    {
        const QString service = itemService();
        QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage reply = shell.bus().call(get, QDBus::Block, 5000);
        if (reply.arguments().isEmpty())
            return -1;
        const QString path =
            reply.arguments().constFirst().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
        DBusMenuClient menu(shell.bus(), service, path);
        const std::optional<DBusMenuLayoutItem> tree = menu.layout();
        if (!tree)
            return -1;
        int downs = 0;
        for (const DBusMenuLayoutItem& item : tree->children) {
            const QVariantMap& p = item.properties;
            if (p.value(QStringLiteral("type")).toString() == QLatin1String("separator") ||
                !p.value(QStringLiteral("visible"), true).toBool() ||
                !p.value(QStringLiteral("enabled"), true).toBool())
                continue;
            ++downs;
            if (DBusMenuClient::plainLabel(p) == label)
                return downs;
        }
        return -1;
    }

    // Opens the shell's drawing of our menu with the right button and chooses the item by keys.
    bool choose(QPoint icon, const QString& label)
    {
        const int downs = downsTo(label);
        const QImage closed = shell.grab(menuArea(icon));
        EXPECT_GE(downs, 1) << label.toStdString() << " is not in our menu";
        if (downs < 1 || !shell.click(icon, 3))
            return false;
        const bool open = DesktopSession::waitUntil(
            [&] { return ScreenPixels::differing(shell.grab(menuArea(icon)), closed) > 5000; });
        EXPECT_TRUE(open) << "no menu under the icon";
        EXPECT_TRUE(DesktopSession::waitUntil([this] {
            return calls().contains(QLatin1String("member=AboutToShow")) ||
                   calls().contains(QLatin1String("member=GetLayout"));
        })) << "the shell never read our menu";
        EXPECT_FALSE(calls().contains(QLatin1String("member=ContextMenu")))
            << "the shell drew the menu itself";
        if (session.x().isOpen()) {
            EXPECT_EQ(session.popupMenu(), 0u) << "the shell draws the menu, not we";
        }
        for (int i = 0; i < downs; ++i)
            if (!shell.key(QStringLiteral("Down")))
                return false;
        if (!open || !shell.key(QStringLiteral("Return")))
            return false;
        const bool closes = DesktopSession::waitUntil(
            [&] { return ScreenPixels::differing(shell.grab(menuArea(icon)), closed) < 500; });
        EXPECT_TRUE(closes) << "the menu stayed, " << downs
                            << " down: " << ScreenPixels::differing(shell.grab(menuArea(icon)), closed);
        return closes;
    }

    // A double click on the icon, until the shell takes it as one: until it knows the item can be
    // activated, the shell opens the menu at the first press, and on Wayland that menu may take the
    // second press.
    bool doubleClick(QPoint icon)
    {
        constexpr int kTries = 5, kAnswerMs = 2000;
        const QImage closed = shell.grab(menuArea(icon));
        const auto menuClosed = [&] {
            return DesktopSession::waitUntil(
                       [&] { return ScreenPixels::differing(shell.grab(menuArea(icon)), closed) < 500; },
                       kAnswerMs) ||
                   (shell.key(QStringLiteral("Escape")) && DesktopSession::waitUntil([&] {
                        return ScreenPixels::differing(shell.grab(menuArea(icon)), closed) < 500;
                    }));
        };
        for (int i = 0; i < kTries; ++i) {
            const qsizetype activated = calls().count(QLatin1String("member=Activate"));
            if (!shell.click(icon, 1, 2))
                return false;
            const bool done = DesktopSession::waitUntil(
                [&] { return calls().count(QLatin1String("member=Activate")) > activated; }, kAnswerMs);
            // The menu the first press may have opened goes again, as a user closes it.
            if (!menuClosed())
                return false;
            if (done)
                return true;
        }
        return false;
    }

    // A wheel notch on the icon as the shell reads it. On Wayland the pointer's; Xvfb's pointers have
    // no scroll axes, and the extension acts on those only: the call it makes for a notch instead,
    // Scroll(-1, "vertical") up, from a helper (the host's own convention applies to it).
    bool wheel(QPoint icon, int notches)
    {
        if (shell.scroll(icon, notches))
            return true;
        if (GetParam() != Backend::X11)
            return false;
        QProcess send;
        send.setProcessEnvironment(session.environment());
        send.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=") + itemService(), QStringLiteral("/StatusNotifierItem"),
                    QStringLiteral("org.kde.StatusNotifierItem.Scroll"),
                    QStringLiteral("int32:%1").arg(notches), QStringLiteral("string:vertical")});
        return send.waitForFinished(DesktopSession::kWaitMs) && send.exitCode() == 0;
    }

    int percent() const
    {
        const std::vector<int> p = session.sound().percents();
        return p.empty() ? -1 : p.front();
    }

    DesktopSession session;
    GnomeShell shell{session};
    QTemporaryDir dir;
    ChildProcess monitor;
    QImage before;
};

TEST_P(GnomeShellE2E, TheIconItsMenuTheMiddleButtonAndADoubleClickWorkThroughTheShell)
{
    ASSERT_NO_FATAL_FAILURE(startSonabar());
    const QPoint icon = waitForIcon();
    ASSERT_FALSE(HasFailure());

    // Mute from the shell's drawing of our menu.
    ASSERT_TRUE(choose(icon, QStringLiteral("Mute"))) << logs().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == true; }))
        << "Mute from the menu\n"
        << calls().toStdString();

    // Middle button: unmutes again.
    ASSERT_TRUE(shell.click(icon, 2));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == false; }))
        << "middle click";

    // A double click shows the hidden mixer.
    ASSERT_EQ(session.runSonabar({QStringLiteral("--hide")}).exitCode, std::optional<int>(0));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !mixerShown(); })) << "still shown";
    ASSERT_TRUE(doubleClick(icon));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return mixerShown(); })) << "double click\n"
                                                                            << calls().toStdString();

    // Exit from the menu ends the program.
    ASSERT_TRUE(choose(icon, QStringLiteral("Exit & Close Sonabar"))) << logs().toStdString();
    EXPECT_TRUE(session.sonabar().waitExit(DesktopSession::kWaitMs).has_value()) << "Exit from the menu";
}

TEST_P(GnomeShellE2E, TheWheelStepsTheTurnedWay)
{
    ASSERT_NO_FATAL_FAILURE(startSonabar());
    const QPoint icon = waitForIcon();
    ASSERT_FALSE(HasFailure());
    // One notch up, two down: 2 % each, in the turned direction.
    for (const auto& [notches, level] : {std::pair{-1, 52}, std::pair{1, 50}, std::pair{1, 48}}) {
        ASSERT_TRUE(wheel(icon, notches));
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return percent() == level; }))
            << notches << " notch: at " << percent() << ", not " << level;
    }
}

TEST_P(GnomeShellE2E, TheShellShowsANoticeForEveryLevelChange)
{
    ASSERT_NO_FATAL_FAILURE(startSonabar());
    const QPoint icon = waitForIcon();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(session.runSonabar({QStringLiteral("--hide")}).exitCode, std::optional<int>(0));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !mixerShown(); })) << "still shown";
    // The shell's own first notices (as root, one about that) go first.
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !noticeOnScreen(shell.grab(kBanner)); }))
        << "a notice of the shell's own stays";

    // Each change shows in the shell's notice under the clock: a notice there, settled, that differs
    // from the one before (if only by a digit).
    QImage last;
    const auto noticeShown = [&] {
        return DesktopSession::waitUntil([&] {
            const QImage now = shell.grab(kBanner);
            if (!noticeOnScreen(now) || ScreenPixels::differing(now, last) < 10)
                return false;
            DesktopSession::waitUntil([] { return false; }, 100);
            if (shell.grab(kBanner) != now)
                return false;
            last = now;
            return true;
        });
    };
    ASSERT_TRUE(shell.click(icon, 2));
    EXPECT_TRUE(noticeShown()) << "no notice for the mute";
    ASSERT_TRUE(shell.click(icon, 2));
    EXPECT_TRUE(noticeShown()) << "no notice for the unmute";
    for (const auto& [notches, level] : {std::pair{-1, 52}, std::pair{1, 50}, std::pair{1, 48}}) {
        ASSERT_TRUE(wheel(icon, notches));
        ASSERT_TRUE(DesktopSession::waitUntil([&] { return percent() == level; })) << "at " << percent();
        EXPECT_TRUE(noticeShown()) << "no notice for " << level << " %";
    }
}

// As at login: the program and the shell's extension start together, twenty times in a row; the icon
// comes every time and stays (the extension drops an item it could not read a while after it came).
TEST_P(GnomeShellE2E, TheIconComesAndStaysWhenSonabarStartsWithTheShell)
{
    constexpr int kStarts = 20, kStaysMs = 1500;
    for (int start = 1; start <= kStarts; ++start) {
        ASSERT_TRUE(shell.setExtensionEnabled(false)) << logs().toStdString();
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return iconArea().isEmpty(); })) << "start " << start;
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(shell.setExtensionEnabled(true)) << logs().toStdString();
        const auto shown = [this] {
            const QRect icon = iconArea();
            return icon.width() >= 12 && icon.height() >= 12;
        };
        EXPECT_TRUE(DesktopSession::waitUntil(shown)) << "no icon at start " << start;
        DesktopSession::waitUntil([] { return false; }, kStaysMs);
        EXPECT_TRUE(shown()) << "the icon went away at start " << start;
        ASSERT_TRUE(session.stopSonabar().has_value()) << "start " << start;
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, GnomeShellE2E, ::testing::Values(Backend::X11, Backend::Wayland),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::X11 ? std::string("X11") : std::string("Wayland");
                         });

} // namespace
